/*
 * Reads an optional INI translation file into one key/text map per language for PackLocalizer.
 * readBytes loads the raw bytes, decode turns them into UTF-8, and Parser splits the text into
 * named sections that keep their original line numbers. loadOptionalFile then checks the
 * [Languages] list against those sections and fills one map per language. Every problem is raised
 * through Parser::fail, which names the file and, when it is known, the line. The localizer's
 * fields are assigned only after the whole file has passed its checks.
 */
#include "stockplugin/PackLocalizer.h"

#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

namespace stockplugin {

namespace {

constexpr const char* languagesSection = "Languages";

std::string readBytes(const std::string& path) {
    std::error_code error;
    // A missing path or a directory fails here, before any stream is opened; the error-code
    // overload reports trouble by returning false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        throw core::Exception("Cannot read the translation file '" + path + "': it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw core::Exception("Cannot read the translation file '" + path + "'");
    // Reads the whole file in binary mode, so the encoding check below sees the bytes exactly as
    // stored.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw core::Exception("Cannot read the translation file '" + path + "'");
    return bytes;
}

// UTF-8 (with or without its byte-order mark) when the bytes are valid UTF-8, else Windows-1252.
std::string decode(std::string bytes) {
    // A UTF-8 byte-order mark settles the encoding: the three bytes are dropped and the rest is
    // taken as UTF-8 without further checking.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return bytes.substr(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder finds invalid sequences only when it really converts.
    const QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Bytes that pass the check are already UTF-8 and are returned untouched; only text that fails
    // the check is converted from Windows-1252.
    return utf8.hasError() ? core::Cp1252ToUtf8(bytes) : bytes;
}

// The sections of the file in the order they stand, each with its lines and their line numbers.
struct Section {
    std::string name;
    int line = 0;
    std::vector<std::pair<int, std::string>> lines;
};

class Parser {
public:
    explicit Parser(std::string path) : path_(std::move(path)) {}

    // Line numbers count every line of the file, including blank and comment lines, so an error
    // points at the line a user sees in an editor.
    std::vector<Section> sections(const std::string& text) const {
        std::vector<Section> sections;
        int number = 0;
        for (const std::string& raw : core::SplitLines(text)) {
            ++number;
            const std::string line = core::Trim(raw);
            if (line.empty() || line[0] == ';' || line[0] == '#')
                continue;
            if (line[0] == '[') {
                // A lone "[" also fails here, because its last character is the "[" itself.
                if (line.back() != ']')
                    fail(number, "a section header must end with ']'");
                const std::string name = core::Trim(line.substr(1, line.size() - 2));
                if (name.empty())
                    fail(number, "a section needs a name");
                // Names are compared ignoring letter case, so [Spanish] and [SPANISH] count as the
                // same section.
                for (const Section& s : sections)
                    if (core::SameText(s.name, name))
                        fail(number, "the section [" + name + "] is given twice");
                sections.push_back({name, number, {}});
                continue;
            }
            if (sections.empty())
                fail(number, "text before the first section");
            sections.back().lines.emplace_back(number, line);
        }
        return sections;
    }

    [[noreturn]] void fail(int line, const std::string& problem) const {
        throw core::Exception("Translation file '" + path_ + "', line " + std::to_string(line) + ": " + problem);
    }
    [[noreturn]] void fail(const std::string& problem) const {
        throw core::Exception("Translation file '" + path_ + "': " + problem);
    }

private:
    std::string path_;
};

}  // namespace

void PackLocalizer::loadOptionalFile(const std::string& path) {
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    // Only a failing check raises. A path that simply is not there returns below without touching
    // the current state.
    if (error)
        throw core::Exception("Cannot read the translation file '" + path + "': " + error.message());
    if (!exists)
        return;

    const Parser parser(path);
    const std::vector<Section> sections = parser.sections(decode(readBytes(path)));

    const auto listed = std::find_if(sections.begin(), sections.end(),
                                     [](const Section& s) { return core::SameText(s.name, languagesSection); });
    if (listed == sections.end())
        parser.fail("the [Languages] section is missing");
    std::vector<std::string> languages;
    for (const auto& [number, name] : listed->lines) {
        // [Languages] lines are names only, so a line such as "Spanish=1" is refused rather than
        // taken as a language.
        if (name.find('=') != std::string::npos)
            parser.fail(number, "the [Languages] section lists names, one per line");
        for (const std::string& known : languages)
            if (core::SameText(known, name))
                parser.fail(number, "the language '" + name + "' is listed twice");
        languages.push_back(name);
    }
    if (languages.empty())
        parser.fail(listed->line, "the [Languages] section lists no language");

    // texts and found are indexed like languages, so a language's position in the list selects its
    // map.
    std::vector<Texts> texts(languages.size());
    std::vector<bool> found(languages.size(), false);
    for (const Section& section : sections) {
        // This compares addresses, so only the [Languages] section itself is skipped. No other
        // section can share its name, because the parser refuses duplicate names.
        if (&section == &*listed)
            continue;
        const auto language = std::find_if(languages.begin(), languages.end(),
                                           [&](const std::string& l) { return core::SameText(l, section.name); });
        if (language == languages.end())
            parser.fail(section.line, "the section [" + section.name + "] is not in the [Languages] list");
        const auto index = static_cast<size_t>(language - languages.begin());
        found[index] = true;
        for (const auto& [number, line] : section.lines) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                parser.fail(number, "expected key=text");
            // The line is already trimmed, so only the blanks before '=' need removing. The text
            // keeps everything after the first '=', leading blanks and further '=' signs included:
            // "Key = a=b" gives key "Key" and text " a=b".
            const std::string key = core::TrimRight(line.substr(0, equals));
            if (key.empty())
                parser.fail(number, "a text needs a key");
            // Keys keep their exact letter case, unlike section names. A second "Key" in the same
            // section fails, while "key" is a different entry.
            if (!texts[index].emplace(key, line.substr(equals + 1)).second)
                parser.fail(number, "the key '" + key + "' is given twice");
        }
    }
    // A listed language without a section fails even when it would hold no texts.
    for (size_t i = 0; i < languages.size(); ++i)
        if (!found[i])
            parser.fail("the language '" + languages[i] + "' has no section of its own");

    // The fields are assigned only here, so a file that fails any check leaves an earlier loaded
    // state as it was.
    languages_ = std::move(languages);
    texts_ = std::move(texts);
    // The second language of the list: the first is the one the pack is written in.
    languageIndex_ = std::min(1, static_cast<int>(languages_.size()) - 1);
    active_ = true;
}

const std::string& PackLocalizer::languageName() const {
    static const std::string none;
    // languageIndex_ is -1 while inactive, so it is used only when active_ is set.
    return active_ ? languages_[static_cast<size_t>(languageIndex_)] : none;
}

std::string PackLocalizer::text(const std::string& key, const std::string& builtIn) const {
    const std::string* translated = find(key);
    // An empty translated text is still returned; only a missing key falls back to builtIn.
    return translated ? *translated : builtIn;
}

const std::string* PackLocalizer::find(const std::string& key) const {
    if (!active_)
        return nullptr;
    const Texts& texts = texts_[static_cast<size_t>(languageIndex_)];
    const auto found = texts.find(key);
    return found == texts.end() ? nullptr : &found->second;
}

}  // namespace stockplugin
