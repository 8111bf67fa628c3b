#pragma once

#include <QObject>

#include "platform/widgets/Form.h"

namespace report {
class Report;
class Viewer;
}  // namespace report

namespace widgets {
class ComboBox;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
}  // namespace widgets

namespace formkit {

class TNumEdit;

// The report preview window: the report's pages one at a time, with page navigation, a page box, a zoom
// list and printing. One window per preview: the caller creates it, calls Execute and releases it
// afterwards, also when Execute raises. The report is generated when the page box is first entered
// during a showing, so the window is on screen before the report runs; a failure there goes to the
// application's exception handler and the window stays open.
//
//     widgets::Application::instance().createForm(F_Preview);
//     try { F_Preview->Execute(report); } catch (...) { F_Preview->release(); throw; }
//     F_Preview->release();
class TF_Preview : public widgets::Form {
public:
    explicit TF_Preview(QWidget* owner = nullptr);

    // Binds the viewer to the report (set to the screen device by the caller) and shows the window
    // modally; returns when it closes. The report must outlive the call.
    void Execute(report::Report& report);

    report::Viewer* ppViewer1;
    widgets::Panel* Panel_ToolBar;
    widgets::SpeedButton* B_Sair;
    widgets::SpeedButton* B_Imprime;
    widgets::SpeedButton* SpeedButton3;
    widgets::SpeedButton* SpeedButton4;
    widgets::SpeedButton* SpeedButton5;
    widgets::SpeedButton* SpeedButton6;
    widgets::Label* Label2;
    TNumEdit* NumEdit1;
    widgets::Label* Label3;
    widgets::ComboBox* AdrockComboBox1;
    widgets::Panel* Panel1;
    widgets::Label* L_Status;
    widgets::PopupMenu* PopupMenu1;
    widgets::MenuItem* Imprime1;
    widgets::MenuItem* Irparapgina1;
    widgets::MenuItem* Zoom1;
    widgets::MenuItem* Sair1;

    void FormShow(QObject& sender);
    void NumEdit1Enter(QObject& sender);
    void NumEdit1Exit(QObject& sender);
    void NumEdit1KeyDown(QObject& sender, int& key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change(QObject& sender);
    void SpeedButton3Click(QObject& sender);
    void SpeedButton4Click(QObject& sender);
    void SpeedButton5Click(QObject& sender);
    void SpeedButton6Click(QObject& sender);
    void B_ImprimeClick(QObject& sender);
    void B_SairClick(QObject& sender);
    void Imprime1Click(QObject& sender);
    void Irparapgina1Click(QObject& sender);
    void Zoom1Click(QObject& sender);
    void Sair1Click(QObject& sender);

protected:
    // The size of the window when it is not maximized, centred on the screen.
    void setDesignSize(int width, int height);

private:
    bool Executed = false;  // the report has been generated into the viewer during this showing
    bool shownBefore_ = false;
};

// Set by Application::createForm while a preview window lives.
extern TF_Preview* F_Preview;

}  // namespace formkit
