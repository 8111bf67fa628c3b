#pragma once

#include <map>
#include <string>

#include "platform/widgets/Dialogs.h"

namespace widgets {

// Titles and button captions of message dialogs, one set per library copy. Keys: "Warning", "Error",
// "Information", "Confirm", "Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
// "No To All", "Yes To All", "Help", "Close". Translation tables replace them when a language is set.
class MessageTexts {
public:
    static MessageTexts& instance();

    static bool isKey(const std::string& key);
    std::string text(const std::string& key) const;          // raises on an unknown key
    void setText(const std::string& key, std::string text);  // raises on an unknown key
    void reset();                                            // the built-in texts

    std::string title(MessageKind kind) const;  // empty for Custom
    std::string caption(MessageButton button) const;
    static std::string builtInCaption(MessageButton button);
    static std::string keyOf(MessageButton button);

private:
    MessageTexts();
    std::map<std::string, std::string> texts_;
};

}  // namespace widgets
