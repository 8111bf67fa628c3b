/*
 * Builds labels and styles them; each setter copies the font or palette, changes one attribute and
 * assigns it back.
 */
#include "platform/widgets/Label.h"

namespace widgets {

Label::Label(QWidget* parent, const std::string& name, const std::string& caption)
    : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    setName(name);
    // Captions are shown literally and are never parsed as rich text.
    setTextFormat(Qt::PlainText);
    setCaption(caption);
}

void Label::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void Label::setFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

}  // namespace widgets
