#pragma once

#include <string>
#include <vector>

namespace core {

// A list of text lines, also read as NAME=VALUE pairs: names compare without letter case and the
// first occurrence of a name wins.
class StringList {
public:
    StringList() = default;
    explicit StringList(const std::string& text) { setText(text); }

    void setText(const std::string& text);  // split at line breaks
    std::string text() const;               // every line followed by CR LF

    int count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const { return lines_.at(index); }
    void add(const std::string& line) { lines_.push_back(line); }
    void insert(int index, const std::string& line);
    void remove(int index);
    void clear() { lines_.clear(); }
    const std::vector<std::string>& lines() const { return lines_; }

    int indexOfName(const std::string& name) const;                    // -1 when absent
    std::string value(const std::string& name) const;                  // "" when absent
    void setValue(const std::string& name, const std::string& value);  // replaces the first, or appends
    std::string nameAt(int index) const;
    std::string valueAt(int index) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace core
