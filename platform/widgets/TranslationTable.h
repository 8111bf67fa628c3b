#pragma once

#include <QObject>
#include <array>
#include <string>
#include <vector>

namespace widgets {

class Form;
class LanguageDispatcher;

// The translated texts of one form: (kind, component key) -> a text per language (1 Portuguese,
// 2 Spanish, 3 English). An empty cell leaves the current text. The key is a component's name, or the
// form's class key (Form::formClass) for the form's own entries, which then apply to a form of exactly
// that class. MessageText entries set the library's message-dialog titles and button captions
// (keys of MessageTexts). A table belongs to its form (a child QObject) and dies with it.
class TranslationTable : public QObject {
    Q_OBJECT
public:
    enum class Kind { Caption, Hint, FontName, MessageText };

    explicit TranslationTable(Form& form, const std::string& name = {});
    ~TranslationTable() override;

    void add(Kind kind, const std::string& key, const std::array<std::string, 3>& texts);

    // Links to a dispatcher: the table takes its language when the form is created (at once when the
    // form already is).
    void setDispatcher(LanguageDispatcher* dispatcher);
    LanguageDispatcher* dispatcher() const { return dispatcher_; }

    int language() const { return language_; }
    void apply(int language);  // raises on a language outside 1..3

    // Notifications from the form and the dispatcher.
    void formCreated();
    void languageChanged(int language);
    void dispatcherGone() { dispatcher_ = nullptr; }

private:
    struct Entry {
        Kind kind;
        std::string key;
        std::array<std::string, 3> texts;
    };
    void applyEntry(const Entry& entry, const std::string& text);

    Form& form_;
    std::vector<Entry> entries_;
    LanguageDispatcher* dispatcher_ = nullptr;
    int language_ = 1;
};

}  // namespace widgets
