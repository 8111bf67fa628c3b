/*
 * Grabs what a widget draws into a PNG file, and picks the folder for such pictures, taking the
 * environment variable before the built-in folder.
 */
#include "platform/widgets/testing/FormImage.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

#include "platform/core/Exceptions.h"

namespace widgets {

void saveWidgetImage(QWidget& widget, const std::string& path) {
    // Polishing applies the style first, so a widget that was never shown is grabbed with its
    // final look.
    if (!widget.testAttribute(Qt::WA_WState_Polished))
        widget.ensurePolished();
    const QPixmap image = widget.grab();
    // Both a null grab and a failed save raise the same error naming the path.
    if (image.isNull() || !image.save(QString::fromStdString(path), "PNG"))
        throw core::Exception("Could not write the image '" + path + "'");
}

std::string screenshotPath(const std::string& fileName) {
    const QString folder = qEnvironmentVariableIsEmpty("KIRVO_SCREENSHOT_DIR")
                               ? QStringLiteral(KIRVO_SCREENSHOT_FOLDER)
                               : qEnvironmentVariable("KIRVO_SCREENSHOT_DIR");
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw core::Exception("Could not make the screenshot folder '" + folder.toStdString() + "'");
    return QDir(folder).filePath(QString::fromStdString(fileName)).toStdString();
}

}  // namespace widgets
