#pragma once

#include "formkit/PrintDialog.h"
#include "formkit/ReportButtonsGuard.h"
#include "formkit/TCF_Global_Form7.h"

namespace report {
class Report;
}

namespace widgets {
class MenuItem;
class PopupMenu;
class SpeedButton;
}  // namespace widgets

namespace formkit {

// The base report form of the traceability plug-in: "&Visualiza", "&Imprime", a divider and "&Sair", the
// same view and print guard as TF_Print_Form5, a print dialog and the popup menu `Print_PopupMenu`, whose
// items click the buttons (so they take the guarded path); the menu is attached to no control. No
// translation, no export. A descendant binds B_Visualiza->onClick and B_Imprime->onClick in its
// constructor, as with TF_Print_Form5.
class TCF_Print_Form7 : public TCF_Global_Form7 {
public:
    explicit TCF_Print_Form7(QWidget* owner = nullptr);

    PrintDialog PrintDialog1;
    widgets::SpeedButton* B_Visualiza;
    widgets::SpeedButton* B_Imprime;
    QFrame* Template_Separator2;
    widgets::SpeedButton* B_Sair;
    widgets::PopupMenu* Print_PopupMenu;
    widgets::MenuItem* Visualiza1;
    widgets::MenuItem* Imprime1;
    widgets::MenuItem* N2;
    widgets::MenuItem* Sair1;

    bool BotaoClicado() const { return guard_.BotaoClicado(); }

    // Lets the application process its pending messages and installs the view and print guard.
    virtual void FormCreate(QObject& sender);
    virtual void B_VisualizaClick(QObject& sender);
    virtual void B_ImprimeClick(QObject& sender);
    virtual void B_SairClick(QObject& sender);
    virtual void Visualiza1Click(QObject& sender);
    virtual void Imprime1Click(QObject& sender);
    virtual void Sair1Click(QObject& sender);
    // Bound to no button here: closing the form, and the print dialog.
    void ToolButton6Click(QObject& sender);
    void B_ConfiguraClick(QObject& sender);

    // Shows the report in a preview window `CF_Preview7` created for it, modally, and releases the window
    // afterwards, also when the preview fails.
    void Preview(QObject& sender, report::Report& Report);

private:
    ReportButtonsGuard guard_;
};

}  // namespace formkit
