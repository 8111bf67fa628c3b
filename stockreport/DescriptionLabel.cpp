/*
 * Paints a label's text shortened by whole words to its width, while the caption itself stays
 * intact and is copied into the tool tip by both the constructor and setCaption. paintEvent draws
 * shownText in contentsRect on every paint, so the cut follows the current width rather than any
 * stored text.
 */
#include "stockreport/DescriptionLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace stockreport {

DescriptionLabel::DescriptionLabel(QWidget* parent, const std::string& name, const std::string& caption)
    : widgets::Label(parent, name, caption) {
    setToolTip(QString::fromStdString(caption));
}

void DescriptionLabel::setCaption(const std::string& caption) {
    widgets::Label::setCaption(caption);
    setToolTip(QString::fromStdString(caption));
}

QString DescriptionLabel::shownText() const {
    const QString toInteger = text();
    const QFontMetrics measures(font());
    const int width = contentsRect().width();
    if (measures.horizontalAdvance(toInteger) <= width)
        return toInteger;
    const QString ellipsis = QStringLiteral("…");
    // Splitting on single spaces leaves empty entries where spaces repeat; withEllipsis strips
    // trailing ones and trims words in place, so each pass starts from the cleaned list.
    QStringList words = toInteger.split(' ');
    auto withEllipsis = [&] {
        // A separator left at the end ("-", ",") says nothing before the ellipsis.
        while (!words.isEmpty() && (words.last().isEmpty() || words.last() == "-"))
            words.removeLast();
        QString shortText = words.join(' ');
        while (shortText.endsWith(',') || shortText.endsWith(';') || shortText.endsWith(':'))
            shortText.chop(1);
        return shortText + ellipsis;
    };
    // One word is dropped per pass while the ellipsised text is too wide, never going below one
    // word.
    while (words.size() > 1 && measures.horizontalAdvance(withEllipsis()) > width)
        words.removeLast();
    const QString shortText = withEllipsis();
    // A single word wider than the label is cut where it must be.
    return measures.horizontalAdvance(shortText) <= width ? shortText
                                                          : measures.elidedText(toInteger, Qt::ElideRight, width);
}

void DescriptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

}  // namespace stockreport
