#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/ModalResult.h"

class QPrinter;

namespace widgets {

enum class MessageKind { Warning, Error, Information, Confirmation, Custom };

// Buttons of message dialogs, in the order they stand.
enum MessageButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11
};
using MessageButtons = unsigned;
inline constexpr MessageButtons mbYesNo = mbYes | mbNo;
inline constexpr MessageButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
inline constexpr MessageButtons mbOKCancel = mbOK | mbCancel;

ModalResult resultOf(MessageButton button);

// A message ready to be shown: the texts are those the user reads (title and captions already in the
// active language for message dialogs).
struct MessageSpec {
    std::string text;
    std::string title;
    MessageKind kind = MessageKind::Information;
    std::vector<std::pair<MessageButton, std::string>> buttons;  // in the order shown
    MessageButton defaultButton = mbOK;
};

struct SaveFileOptions {
    std::string title;
    std::string filter;         // Qt syntax: "Planilhas (*.xlsx);;Todos (*)"
    std::string defaultSuffix;  // without the dot
    std::string initialDir;
    std::string fileName;  // in: proposed name; out: the chosen path
};

struct PrintSetupOptions {
    bool allowPageNumbers = true;  // the page range may be chosen
    int minPage = 1;
    int maxPage = 9999;
};

// The one way the system shows message dialogs, file and print dialogs, beeps and opens documents.
// The real implementation shows Qt dialogs; tests install a recorder.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual ModalResult showMessage(const MessageSpec& message) = 0;
    virtual bool saveFile(SaveFileOptions& options) = 0;                               // false when cancelled
    virtual bool printSetup(QPrinter& printer, const PrintSetupOptions& options) = 0;  // false when cancelled
    virtual void beep() = 0;
    // Opens a file with the desktop's default application; raises when it cannot be started.
    virtual void openDocument(const std::string& path) = 0;
};

Dialogs& dialogs();                     // the installed one (Qt dialogs by default)
Dialogs* setDialogs(Dialogs* dialogs);  // null restores the Qt dialogs; returns the previous one

// A message dialog: title and button captions from the active language's message texts.
ModalResult messageDlg(const std::string& text, MessageKind kind, MessageButtons buttons);
// A message box with its own title; its captions are the platform's.
ModalResult messageBox(const std::string& text, const std::string& title, MessageKind icon, MessageButtons buttons);

}  // namespace widgets
