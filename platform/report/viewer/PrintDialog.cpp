#include "platform/report/viewer/PrintDialog.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/OutputSettings.h"

namespace report {

namespace {

// Qt's dialog proposes "<current folder>/<document name>.pdf" for printing to a file; the current folder is the
// documents folder while it is open.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : previous_(QDir::currentPath()) {
        if (!folder.empty())
            QDir::setCurrent(QString::fromStdString(folder));
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

}  // namespace

bool showPrintDialog(QPrinter& printer, const OutputSettings& settings, const std::string& documentsFolder,
                     QWidget* parent) {
    CurrentFolder folder(documentsFolder);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, settings.allowPrintToFile());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, std::max(1, printer.toPage()));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace report
