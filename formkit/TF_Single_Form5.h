#pragma once

#include "formkit/TF_Global_Form5.h"

namespace widgets {
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// A form of the kit with the exit button "&Sair", Esc to close (the shortcut of the form's popup menu
// item "&Sair") and Enter to move between fields; resizable. The handlers are bound to the form's events
// and controls at construction; a descendant overrides one to replace it and usually calls the base one
// first.
class TF_Single_Form5 : public TF_Global_Form5 {
public:
    explicit TF_Single_Form5(QWidget* owner = nullptr);

    widgets::SpeedButton* B_Sair;
    widgets::PopupMenu* PopupMenu3;
    widgets::MenuItem* Sair1;

    // Creation: lets the application process its pending messages.
    virtual void FormCreate(QObject& sender);
    virtual void FormShow(QObject& sender);
    virtual void FormDestroy(QObject& sender);
    // Enter handling (key preview is on).
    virtual void FormKeyPress(QObject& sender, QChar& key);
    virtual void B_SairClick(QObject& sender);
    // Esc: clicks B_Sair.
    virtual void Sair1Click(QObject& sender);
};

}  // namespace formkit
