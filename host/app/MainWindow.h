#pragma once

#include <QMainWindow>
#include <exception>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;

namespace host {

class PluginHost;

// The host's main window: a menu entry for each report the plug-ins offer, the interface language
// (1 Portuguese, 2 Spanish, 3 English, handed to the plug-in through DBSync again) and whether reports
// open modally. A failure of an export is shown in a message box with its text.
class MainWindow : public QMainWindow {
public:
    explicit MainWindow(PluginHost& host, QWidget* parent = nullptr);

    // Hands the language to the plug-in: session rows, then DBSync. A failure shows in a message box.
    void chooseLanguage(const std::string& language);

    // A scripted run has nobody to close a message box: failures then propagate to the caller.
    void setInteractive(bool interactive) { interactive_ = interactive; }

private:
    void buildMenus();
    void runEst03();
    void runR200();
    void showFailure(const std::exception& e);  // called inside the catch block of the failure
    void updateSummary();

    PluginHost& host_;
    QAction* modal_ = nullptr;
    QLabel* summary_ = nullptr;
    std::vector<std::pair<std::string, QAction*>> languageActions_;
    bool interactive_ = true;
};

}  // namespace host
