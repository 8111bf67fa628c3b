#include "formkit/ToolBarStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/widgets/Colors.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

widgets::Panel* painelBranco(QWidget* parent, const std::string& name) {
    auto* panel = new widgets::Panel(parent, name);
    panel->setBevel(false);
    panel->setColor(widgets::clWhite());
    return panel;
}

}  // namespace

ToolBarStrip::ToolBarStrip(widgets::Form& form) : form_(form) {
    auto* layoutForm = new QVBoxLayout(&form);
    layoutForm->setContentsMargins(0, 0, 0, 0);
    layoutForm->setSpacing(0);

    Panel_ToolBar = painelBranco(&form, "Panel_ToolBar");
    Panel_ToolBar->setFixedHeight(alturaStrip);
    auto* layoutStrip = new QVBoxLayout(Panel_ToolBar);
    layoutStrip->setContentsMargins(0, 0, 0, 0);
    layoutStrip->setSpacing(0);

    Panel_TopToolBar = painelBranco(Panel_ToolBar, "Panel_TopToolBar");
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = painelBranco(Panel_ToolBar, "ToolBar1");
    ToolBar1->setMinimumHeight(alturaBotao);
    ToolBar1->setMaximumHeight(alturaBarra);
    itens_ = new QHBoxLayout(ToolBar1);
    itens_->setContentsMargins(0, 0, 0, 0);
    itens_->setSpacing(0);
    itens_->addStretch(1);
    Panel_Separator_1 = painelBranco(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    adicionar(Panel_Separator_1);

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName("Bevel_Panel");
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);

    layoutStrip->addWidget(Panel_TopToolBar);
    layoutStrip->addWidget(ToolBar1, 1);
    layoutStrip->addWidget(Bevel_Panel);
    layoutForm->addWidget(Panel_ToolBar, 0, Qt::AlignTop);

    // Panels stand from the top down: content that cannot grow keeps to the top of a taller form, and a
    // panel that grows takes the rest.
    conteudo_ = new QVBoxLayout;
    conteudo_->setContentsMargins(0, 0, 0, 0);
    conteudo_->setSpacing(0);
    conteudo_->setAlignment(Qt::AlignTop);
    layoutForm->addLayout(conteudo_, 1);
}

widgets::SpeedButton* ToolBarStrip::addButton(const std::string& name, const std::string& caption,
                                              const std::string& hint, QStyle::StandardPixmap glyph) {
    auto* button = new widgets::SpeedButton(ToolBar1, name, caption);
    button->setHint(hint);
    button->setGlyph(form_.style()->standardIcon(glyph));
    // Glyph and caption share the bar's height: a small glyph and an 8-point caption fit in it.
    button->setIconSize(QSize(12, 12));
    QFont fonte = button->font();
    fonte.setPointSize(8);
    button->setFont(fonte);
    button->setFixedWidth(larguraBotao);
    button->setMinimumHeight(alturaBotao);
    adicionar(button);
    return button;
}

QFrame* ToolBarStrip::adicionarDivisor(const std::string& name) {
    auto* divider = new QFrame(ToolBar1);
    divider->setObjectName(QString::fromStdString(name));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    adicionar(divider);
    return divider;
}

// Items stand left to right in the order they were added, before the closing stretch.
void ToolBarStrip::adicionar(QWidget* item) { itens_->insertWidget(itens_->count() - 1, item); }

}  // namespace formkit
