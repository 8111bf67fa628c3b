/*
 * Panel draws its caption itself: setCaption stores it and schedules a repaint, and paintEvent
 * draws the frame first, then the caption centred in the contents rectangle.
 */
#include "platform/widgets/Panel.h"

#include <QPainter>

namespace widgets {

Panel::Panel(QWidget* parent, const std::string& name) : QFrame(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    setFrameShape(QFrame::NoFrame);
}

void Panel::setCaption(const std::string& caption) {
    caption_ = caption;
    update();
}

void Panel::setBevel(bool raised) {
    setFrameShape(raised ? QFrame::Panel : QFrame::NoFrame);
    // The shadow is set either way; with NoFrame it shows nothing.
    setFrameShadow(QFrame::Raised);
}

void Panel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.empty())
        return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, QString::fromStdString(caption_));
}

}  // namespace widgets
