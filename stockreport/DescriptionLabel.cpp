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
    const QString inteiro = text();
    const QFontMetrics medidas(font());
    const int largura = contentsRect().width();
    if (medidas.horizontalAdvance(inteiro) <= largura)
        return inteiro;
    const QString reticencias = QStringLiteral("…");
    QStringList palavras = inteiro.split(' ');
    auto comReticencias = [&] {
        // A separator left at the end ("-", ",") says nothing before the ellipsis.
        while (!palavras.isEmpty() && (palavras.last().isEmpty() || palavras.last() == "-"))
            palavras.removeLast();
        QString curto = palavras.join(' ');
        while (curto.endsWith(',') || curto.endsWith(';') || curto.endsWith(':'))
            curto.chop(1);
        return curto + reticencias;
    };
    while (palavras.size() > 1 && medidas.horizontalAdvance(comReticencias()) > largura)
        palavras.removeLast();
    const QString curto = comReticencias();
    // A single word wider than the label is cut where it must be.
    return medidas.horizontalAdvance(curto) <= largura ? curto : medidas.elidedText(inteiro, Qt::ElideRight, largura);
}

void DescriptionLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}

}  // namespace stockreport
