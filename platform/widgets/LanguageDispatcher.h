#pragma once

#include <string>
#include <vector>

namespace widgets {

class TranslationTable;

// Sets the interface language of the translation tables linked to it: at once for those that exist,
// and for each one created later when its form is created.
class LanguageDispatcher {
public:
    static constexpr int Portuguese = 1;
    static constexpr int Spanish = 2;
    static constexpr int English = 3;

    LanguageDispatcher() = default;
    ~LanguageDispatcher();
    LanguageDispatcher(const LanguageDispatcher&) = delete;
    LanguageDispatcher& operator=(const LanguageDispatcher&) = delete;

    static const std::vector<std::string>& languageNames();  // "Portuguese", "Spanish", "English"

    int activeLanguage() const { return active_; }
    // Languages are 1 to 3; any other number selects Portuguese, the language the texts are written in.
    void setActiveLanguage(int language);

    void link(TranslationTable& table);
    void unlink(TranslationTable& table);

private:
    int active_ = Portuguese;
    std::vector<TranslationTable*> tables_;
};

}  // namespace widgets
