/*
 * Holds the lines in one vector and reads NAME=VALUE pairs from them on demand: every lookup scans
 * from the top with SameText, so the first matching line wins and setValue rewrites only that one.
 */
#include "platform/core/StringList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace core {

namespace {

// The name of a NAME=VALUE line; a line without '=' is all name.
std::string_view nameOf(std::string_view line) { return line.substr(0, line.find('=')); }

// Splits at the first '=', so "a=b=c" has the value "b=c"; a line without '=' has an empty value.
std::string_view valueOf(std::string_view line) {
    const size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
}

}  // namespace

void StringList::setText(const std::string& text) { lines_ = SplitLines(text); }

std::string StringList::text() const {
    std::string out;
    for (const std::string& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// An index equal to count() appends; anything outside 0..count() raises before the vector changes.
void StringList::insert(int index, const std::string& line) {
    if (index < 0 || index > count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, line);
}

void StringList::remove(int index) {
    if (index < 0 || index >= count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    lines_.erase(lines_.begin() + index);
}

int StringList::indexOfName(const std::string& name) const {
    for (int i = 0; i < count(); ++i) {
        if (SameText(nameOf(lines_[i]), name))
            return i;
    }
    return -1;
}

std::string StringList::value(const std::string& name) const {
    const int index = indexOfName(name);
    return index < 0 ? std::string() : valueAt(index);
}

// The line is rebuilt from the caller's name, so setValue("KEY", "2") over "key=1" also changes
// the stored name's case.
void StringList::setValue(const std::string& name, const std::string& value) {
    const int index = indexOfName(name);
    if (index < 0) {
        add(name + "=" + value);
    } else {
        lines_[index] = name + "=" + value;
    }
}

std::string StringList::nameAt(int index) const { return std::string(nameOf(lines_.at(index))); }

std::string StringList::valueAt(int index) const { return std::string(valueOf(lines_.at(index))); }

}  // namespace core
