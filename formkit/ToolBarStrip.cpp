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

widgets::Panel* whitePanel(QWidget* parent, const std::string& name) {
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

    Panel_ToolBar = whitePanel(&form, "Panel_ToolBar");
    Panel_ToolBar->setFixedHeight(stripHeight);
    auto* layoutStrip = new QVBoxLayout(Panel_ToolBar);
    layoutStrip->setContentsMargins(0, 0, 0, 0);
    layoutStrip->setSpacing(0);

    Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar");
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = whitePanel(Panel_ToolBar, "ToolBar1");
    ToolBar1->setMinimumHeight(buttonHeight);
    ToolBar1->setMaximumHeight(barHeight);
    items_ = new QHBoxLayout(ToolBar1);
    items_->setContentsMargins(0, 0, 0, 0);
    items_->setSpacing(0);
    items_->addStretch(1);
    Panel_Separator_1 = whitePanel(ToolBar1, "Panel_Separator_1");
    Panel_Separator_1->setFixedWidth(1);
    add(Panel_Separator_1);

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
    content_ = new QVBoxLayout;
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(0);
    content_->setAlignment(Qt::AlignTop);
    layoutForm->addLayout(content_, 1);
}

widgets::SpeedButton* ToolBarStrip::addButton(const std::string& name, const std::string& caption,
                                              const std::string& hint, QStyle::StandardPixmap glyph) {
    auto* button = new widgets::SpeedButton(ToolBar1, name, caption);
    button->setHint(hint);
    button->setGlyph(form_.style()->standardIcon(glyph));
    // Glyph and caption share the bar's height: a small glyph and an 8-point caption fit in it.
    button->setIconSize(QSize(12, 12));
    QFont buttonFont = button->font();
    buttonFont.setPointSize(8);
    button->setFont(buttonFont);
    button->setFixedWidth(buttonWidth);
    button->setMinimumHeight(buttonHeight);
    add(button);
    return button;
}

QFrame* ToolBarStrip::addDivider(const std::string& name) {
    auto* divider = new QFrame(ToolBar1);
    divider->setObjectName(QString::fromStdString(name));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedWidth(8);
    add(divider);
    return divider;
}

// Items stand left to right in the order they were added, before the closing stretch.
void ToolBarStrip::add(QWidget* item) { items_->insertWidget(items_->count() - 1, item); }

}  // namespace formkit
