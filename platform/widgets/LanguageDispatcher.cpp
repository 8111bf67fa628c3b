/*
 * Keeps the list of linked translation tables and broadcasts the active language to them; on
 * destruction it calls dispatcherGone on each table still linked.
 */
#include "platform/widgets/LanguageDispatcher.h"

#include <algorithm>

#include "platform/widgets/TranslationTable.h"

namespace widgets {

LanguageDispatcher::~LanguageDispatcher() {
    for (TranslationTable* table : tables_)
        table->dispatcherGone();
}

const std::vector<std::string>& LanguageDispatcher::languageNames() {
    static const std::vector<std::string> names = {"Portuguese", "Spanish", "English"};
    return names;
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // Out-of-range values fall back to Portuguese; for example 0 or 4 both give 1.
    active_ = language >= Portuguese && language <= English ? language : Portuguese;
    // A table may be unlinked while the others switch (a form freed by a handler): iterate a copy.
    const std::vector<TranslationTable*> tables = tables_;
    for (TranslationTable* table : tables)
        if (std::find(tables_.begin(), tables_.end(), table) != tables_.end())
            table->languageChanged(active_);
}

void LanguageDispatcher::link(TranslationTable& table) {
    // Linking a table twice keeps one entry, so each table hears each change once.
    if (std::find(tables_.begin(), tables_.end(), &table) == tables_.end())
        tables_.push_back(&table);
}

void LanguageDispatcher::unlink(TranslationTable& table) { std::erase(tables_, &table); }

}  // namespace widgets
