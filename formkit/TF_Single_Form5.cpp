/*
 * Sets up the kit's single form: a sizable border with system menu and minimize, key preview, an
 * "&Sair" toolbar button, and a popup menu item whose Esc shortcut clicks that button. Every form
 * event is bound to a virtual handler, so a descendant's overrides receive the events.
 */
#include "formkit/TF_Single_Form5.h"

#include "formkit/EnterKey.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/PopupMenu.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setName("F_Form5");
    setFormClass("TF_Single_Form5");
    border().set(FormBorder::Style::Sizeable, FormBorder::biSystemMenu | FormBorder::biMinimize);
    // Key preview lets FormKeyPress see Enter before the focused control gets it.
    keyPreview = true;

    B_Sair = strip().addButton("B_Sair", "&Sair", "Fechar a tela", QStyle::SP_DialogCloseButton);
    B_Sair->onClick = [this](QObject& sender) { B_SairClick(sender); };

    PopupMenu3 = new widgets::PopupMenu(this, "PopupMenu3");
    Sair1 = &PopupMenu3->addItem("Sair1", "&Sair", QKeySequence(Qt::Key_Escape),
                                 [this](QObject& sender) { Sair1Click(sender); });
    popupMenu = PopupMenu3;

    // The lambdas call virtual methods, so once construction ends they dispatch to a descendant's
    // overrides.
    onCreate = [this](QObject& sender) { FormCreate(sender); };
    onShow = [this](QObject& sender) { FormShow(sender); };
    onDestroy = [this](QObject& sender) { FormDestroy(sender); };
    onKeyPress = [this](QObject& sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Single_Form5::FormCreate(QObject&) { widgets::Application::instance().processMessages(); }

void TF_Single_Form5::FormShow(QObject&) {}

void TF_Single_Form5::FormDestroy(QObject&) {}

// Enter moves between fields; a memo keeps its Enter as a line break.
void TF_Single_Form5::FormKeyPress(QObject&, QChar& key) { EnterKey(*this, key, EnterNoMemo::LineBreak); }

void TF_Single_Form5::B_SairClick(QObject&) { close(); }

// Esc goes through the button, so an overridden B_SairClick also handles Esc.
void TF_Single_Form5::Sair1Click(QObject&) { B_Sair->click(); }

}  // namespace formkit
