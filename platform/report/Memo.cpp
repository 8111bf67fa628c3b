/*
 * Joins lines into the memo text with LF between them.
 */
#include "platform/report/Memo.h"

namespace report {

void Memo::setLines(const std::vector<std::string>& lines) {
    text_.clear();
    // For example, {"a","b"} gives "a\nb", and an empty list gives empty text.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text_ += '\n';
        text_ += lines[i];
    }
}

}  // namespace report
