/*
 * Turns a button mask into a MessageSpec and routes every message through the installed Dialogs,
 * or a QtDialogs created on first use when none is installed. messageDlg takes its title and
 * captions from the active language's MessageTexts. messageBox uses the caller's title and the
 * built-in captions. setDialogs swaps the global pointer and returns the old one, so the caller
 * can restore it later.
 */
#include "platform/widgets/Dialogs.h"

#include "platform/core/Exceptions.h"
#include "platform/widgets/MessageTexts.h"
#include "platform/widgets/QtDialogs.h"

namespace widgets {

namespace {

// Not owned; null selects the Qt dialogs.
Dialogs* installed = nullptr;

QtDialogs& qtDialogs() {
    // A function-local static, so it is created on first use.
    static QtDialogs real;
    return real;
}

// Buttons are listed in this order whatever order the caller combined them in.
constexpr MessageButton buttonOrder[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                         mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

MessageSpec specOf(const std::string& text, const std::string& title, MessageKind kind, MessageButtons buttons,
                   bool translated) {
    // An empty mask has no button to default to, so it raises.
    if (buttons == 0)
        throw core::Exception("A message needs at least one button");
    MessageSpec message;
    message.text = text;
    message.title = title;
    message.kind = kind;
    const MessageTexts& texts = MessageTexts::instance();
    // Example: mbYesNoCancel gives Yes, No, Cancel, with Yes as the default.
    for (MessageButton b : buttonOrder)
        if (buttons & b)
            message.buttons.emplace_back(b, translated ? texts.caption(b) : MessageTexts::builtInCaption(b));
    // The default button is OK, else Yes, else the first one.
    if (buttons & mbOK)
        message.defaultButton = mbOK;
    else if (buttons & mbYes)
        message.defaultButton = mbYes;
    else
        message.defaultButton = message.buttons.front().first;
    return message;
}

}  // namespace

ModalResult resultOf(MessageButton button) {
    switch (button) {
    case mbYes:
        return ModalResult::Yes;
    case mbNo:
        return ModalResult::No;
    case mbOK:
        return ModalResult::OK;
    case mbCancel:
        return ModalResult::Cancel;
    case mbAbort:
        return ModalResult::Abort;
    case mbRetry:
        return ModalResult::Retry;
    case mbIgnore:
        return ModalResult::Ignore;
    case mbAll:
        return ModalResult::All;
    case mbNoToAll:
        return ModalResult::NoToAll;
    case mbYesToAll:
        return ModalResult::YesToAll;
    case mbHelp:
        // Help has no modal result of its own.
        return ModalResult::None;
    case mbClose:
        return ModalResult::Close;
    }
    // Reached for values outside the enumerators, such as a combined mask cast to MessageButton.
    return ModalResult::None;
}

Dialogs& dialogs() { return installed ? *installed : qtDialogs(); }

// Ownership stays with the caller; pass the returned pointer back to restore the previous dialogs.
Dialogs* setDialogs(Dialogs* dialogs) {
    Dialogs* previous = installed;
    installed = dialogs;
    return previous;
}

ModalResult messageDlg(const std::string& text, MessageKind kind, MessageButtons buttons) {
    return dialogs().showMessage(specOf(text, MessageTexts::instance().title(kind), kind, buttons, true));
}

ModalResult messageBox(const std::string& text, const std::string& title, MessageKind icon, MessageButtons buttons) {
    return dialogs().showMessage(specOf(text, title, icon, buttons, false));
}

}  // namespace widgets
