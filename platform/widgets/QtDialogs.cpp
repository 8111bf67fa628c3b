/*
 * Implements the Dialogs interface with Qt: a message box built from a MessageSpec's buttons and
 * captions, a save-file dialog that writes the chosen path back into its options, the print dialog
 * on a printer the caller supplies, the application beep, and opening a file with xdg-open. Each
 * dialog is parented to the active window, which may be null.
 */
#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "platform/core/Exceptions.h"

namespace widgets {

namespace {

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    case MessageKind::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

ModalResult QtDialogs::showMessage(const MessageSpec& message) {
    QMessageBox box(iconOf(message.kind), QString::fromStdString(message.title), QString::fromStdString(message.text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, MessageButton>> buttons;
    for (const auto& [button, caption] : message.buttons) {
        // Cancel, No and Abort take the reject role, every other button the accept role; the role
        // orders the buttons, while the result comes only from the button clicked.
        const QMessageBox::ButtonRole role = button == mbCancel || button == mbNo || button == mbAbort
                                                 ? QMessageBox::RejectRole
                                                 : QMessageBox::AcceptRole;
        QPushButton* pushed = box.addButton(QString::fromStdString(caption), role);
        buttons.emplace_back(pushed, button);
        if (button == message.defaultButton)
            box.setDefaultButton(pushed);
        // Esc picks Cancel when it is present, or a lone OK; for example OK plus Cancel makes Esc
        // pick Cancel, and a single OK makes Esc pick OK.
        if (button == mbCancel || (button == mbOK && message.buttons.size() == 1))
            box.setEscapeButton(pushed);
    }
    box.exec();
    // The clicked button is matched back to its MessageButton, which resultOf converts.
    for (const auto& [pushed, button] : buttons)
        if (box.clickedButton() == pushed)
            return resultOf(button);
    // When none of the added buttons was clicked, the result is Cancel.
    return ModalResult::Cancel;
}

bool QtDialogs::saveFile(SaveFileOptions& options) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(options.title),
                       QString::fromStdString(options.initialDir), QString::fromStdString(options.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(options.defaultSuffix));
    if (!options.fileName.empty())
        dialog.selectFile(QString::fromStdString(options.fileName));
    // A cancelled dialog leaves options.fileName unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Only the first selected path is used.
    options.fileName = dialog.selectedFiles().front().toStdString();
    return true;
}

bool QtDialogs::printSetup(QPrinter& printer, const PrintSetupOptions& options) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, options.allowPageNumbers);
    // The range bounds the page numbers the user may enter.
    dialog.setMinMax(options.minPage, options.maxPage);
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::beep() { QApplication::beep(); }

void QtDialogs::openDocument(const std::string& path) {
    const QString file = QString::fromStdString(path);
    // A missing file raises at once, before any process is started.
    if (!QFileInfo::exists(file))
        throw core::Exception("The file '" + path + "' does not exist");
    // One argument, absolute so that it never reads as an option; no shell ever parses it.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(file).absoluteFilePath()}))
        throw core::Exception("No application could open the file '" + path + "'");
}

}  // namespace widgets
