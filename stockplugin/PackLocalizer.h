#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace stockplugin {

// The component pack's own interface texts (grid menus, filter dialogs, editor captions) in another
// language, fed from an optional translation file. The file is an INI text in UTF-8 (Windows-1252 is
// accepted too): a [Languages] section lists the language names, one per line, and each listed language
// has a section of its own holding key=text lines. Blank lines and lines beginning with ';' or '#' are
// comments.
//
//   [Languages]
//   Portuguese
//   Spanish
//   [Portuguese]
//   GridGroupByBox=Arraste um cabeçalho aqui
//   [Spanish]
//   GridGroupByBox=Arrastre un encabezado aquí
class PackLocalizer {
public:
    // Loads the file, selects the second language it lists (the last one when it lists fewer) and
    // becomes active. A missing file leaves the localizer inactive; a file that exists but cannot be
    // read or parsed raises, naming the file and the line.
    void loadOptionalFile(const std::string& path);

    bool active() const { return active_; }
    const std::vector<std::string>& languages() const { return languages_; }
    int languageIndex() const { return languageIndex_; }  // -1 while inactive
    const std::string& languageName() const;              // "" while inactive

    // The text of a key in the selected language, or the built-in text when inactive or not translated.
    std::string text(const std::string& key, const std::string& builtIn) const;
    // The text of a key in the selected language; null when inactive or not translated.
    const std::string* find(const std::string& key) const;

private:
    using Texts = std::unordered_map<std::string, std::string>;

    bool active_ = false;
    std::vector<std::string> languages_;
    std::vector<Texts> texts_;  // one per language, in the order of languages_
    int languageIndex_ = -1;
};

}  // namespace stockplugin
