#pragma once

#include <QObject>
#include <QPointer>
#include <string>
#include <vector>

class QWidget;

namespace host {

// While it lives, answers every dialog window that opens in the process (a message box, an error dialog
// of a plug-in), other than the one it is told to leave alone, and records what the dialog said. Nobody
// is there to read them in a scripted run, so none is left waiting: a message box is answered with its
// Esc button (else its default button), any other dialog is closed.
class DialogWatcher : public QObject {
public:
    // `keep`: the objectNames of the windows the script drives, never answered.
    explicit DialogWatcher(std::vector<std::string> keep);
    ~DialogWatcher() override;
    DialogWatcher(const DialogWatcher&) = delete;
    DialogWatcher& operator=(const DialogWatcher&) = delete;

    // What the answered dialogs said, in order: the message box's text, or the title and the texts shown
    // in another dialog.
    const std::vector<std::string>& messages() const { return messages_; }

    // The text a dialog shows.
    static std::string textOf(QWidget& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QPointer<QWidget> dialog);

    std::vector<std::string> keep_;
    std::vector<std::string> messages_;
};

}  // namespace host
