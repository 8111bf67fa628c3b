#include "platform/widgets/testing/FormImage.h"

#include <QPixmap>
#include <QWidget>

#include "platform/core/Exceptions.h"

namespace widgets {

void saveWidgetImage(QWidget& widget, const std::string& path) {
    if (!widget.testAttribute(Qt::WA_WState_Polished))
        widget.ensurePolished();
    const QPixmap image = widget.grab();
    if (image.isNull() || !image.save(QString::fromStdString(path), "PNG"))
        throw core::Exception("Could not write the image '" + path + "'");
}

}  // namespace widgets
