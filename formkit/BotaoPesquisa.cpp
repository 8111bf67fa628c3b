/*
 * Builds a speed button under the parent with the given name and caption. It takes the application
 * style's standard icon as its glyph and gets a minimum size of 70 by 26.
 */
#include "formkit/BotaoPesquisa.h"

#include <QApplication>

#include "platform/widgets/SpeedButton.h"

namespace formkit {

widgets::SpeedButton* BotaoPesquisa(QWidget* parent, const char* nome, const char* caption,
                                    QStyle::StandardPixmap glyph) {
    auto* b = new widgets::SpeedButton(parent, nome, caption);
    b->setGlyph(QApplication::style()->standardIcon(glyph));
    b->setMinimumSize(70, 26);
    return b;
}

}  // namespace formkit
