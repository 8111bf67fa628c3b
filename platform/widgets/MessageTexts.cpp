/*
 * Holds the process-wide texts of message dialogs: a fixed built-in table, and an editable copy of
 * it that translations overwrite. The built-in table's keys are the only valid keys; looking up or
 * setting any other key throws. A button caption takes two steps: keyOf maps the button to its
 * key, then text or the built-in table gives the caption.
 */
#include "platform/widgets/MessageTexts.h"

#include "platform/core/Exceptions.h"

namespace widgets {

namespace {

const std::map<std::string, std::string>& builtIn() {
    // Ampersands mark the mnemonic letter of button captions; the title entries have none.
    static const std::map<std::string, std::string> texts = {{"Warning", "Warning"},
                                                             {"Error", "Error"},
                                                             {"Information", "Information"},
                                                             {"Confirm", "Confirm"},
                                                             {"Yes", "&Yes"},
                                                             {"No", "&No"},
                                                             {"OK", "OK"},
                                                             {"Cancel", "Cancel"},
                                                             {"Abort", "&Abort"},
                                                             {"Retry", "&Retry"},
                                                             {"Ignore", "&Ignore"},
                                                             {"All", "&All"},
                                                             {"No To All", "N&o to All"},
                                                             {"Yes To All", "Yes to &All"},
                                                             {"Help", "&Help"},
                                                             {"Close", "&Close"}};
    return texts;
}

}  // namespace

MessageTexts& MessageTexts::instance() {
    static MessageTexts texts;
    return texts;
}

// Starts as a copy of the built-in texts, so every key is present from the outset.
MessageTexts::MessageTexts() : texts_(builtIn()) {}

// Checks the built-in table rather than texts_, so setText can never add a new key.
bool MessageTexts::isKey(const std::string& key) { return builtIn().count(key) != 0; }

std::string MessageTexts::text(const std::string& key) const {
    // texts_ only ever holds the built-in keys, so this lookup fails exactly for unknown keys.
    const auto found = texts_.find(key);
    if (found == texts_.end())
        throw core::Exception("Unknown message text '" + key + "'");
    return found->second;
}

void MessageTexts::setText(const std::string& key, std::string text) {
    if (!isKey(key))
        throw core::Exception("Unknown message text '" + key + "'");
    // Overwrites in place; reset brings back the built-in value.
    texts_[key] = std::move(text);
}

void MessageTexts::reset() { texts_ = builtIn(); }

std::string MessageTexts::title(MessageKind kind) const {
    switch (kind) {
    case MessageKind::Warning:
        return text("Warning");
    case MessageKind::Error:
        return text("Error");
    case MessageKind::Information:
        return text("Information");
    case MessageKind::Confirmation:
        return text("Confirm");
    // Custom has no title key; it leaves the switch and yields an empty string.
    case MessageKind::Custom:
        break;
    }
    return {};
}

std::string MessageTexts::keyOf(MessageButton button) {
    switch (button) {
    case mbYes:
        return "Yes";
    case mbNo:
        return "No";
    case mbOK:
        return "OK";
    case mbCancel:
        return "Cancel";
    case mbAbort:
        return "Abort";
    case mbRetry:
        return "Retry";
    case mbIgnore:
        return "Ignore";
    case mbAll:
        return "All";
    case mbNoToAll:
        return "No To All";
    case mbYesToAll:
        return "Yes To All";
    case mbHelp:
        return "Help";
    case mbClose:
        return "Close";
    }
    // Reached only for a value outside the listed buttons, such as an integer cast to
    // MessageButton.
    throw core::Exception("Unknown message button " + std::to_string(static_cast<unsigned>(button)));
}

std::string MessageTexts::caption(MessageButton button) const { return text(keyOf(button)); }

// at would throw for an unmapped key, but keyOf only returns keys that the built-in table holds.
std::string MessageTexts::builtInCaption(MessageButton button) { return builtIn().at(keyOf(button)); }

}  // namespace widgets
