/*
 * Holds a form's translation entries, each a kind, a key and texts for languages 1 to 3, and
 * applies the texts of one language to the form, its controls or MessageTexts. It links to a
 * LanguageDispatcher and applies the active language when linked to an already created form, when
 * the form reports its creation and when the dispatcher changes language. Entries are applied in
 * the order they were added, and an empty text leaves the current value alone.
 */
#include "platform/widgets/TranslationTable.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "platform/core/Exceptions.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/LanguageDispatcher.h"
#include "platform/widgets/MessageTexts.h"

namespace widgets {

// Parented to the form, so Qt deletes it with the form.
TranslationTable::TranslationTable(Form& form, const std::string& name) : QObject(&form), form_(form) {
    setObjectName(QString::fromStdString(name));
}

TranslationTable::~TranslationTable() {
    // Unlinks so the dispatcher no longer holds this table once it is destroyed.
    if (dispatcher_)
        dispatcher_->unlink(*this);
}

void TranslationTable::add(Kind kind, const std::string& key, const std::array<std::string, 3>& texts) {
    // Message keys are checked when added; control keys are only looked up when applied, and
    // missing ones are skipped.
    if (kind == Kind::MessageText && !MessageTexts::isKey(key))
        throw core::Exception("Unknown message text '" + key + "' in translation table '" + objectName().toStdString() +
                              "'");
    entries_.push_back({kind, key, texts});
}

void TranslationTable::setDispatcher(LanguageDispatcher* dispatcher) {
    // Unlinks from the previous dispatcher first; a null dispatcher just detaches.
    if (dispatcher_)
        dispatcher_->unlink(*this);
    dispatcher_ = dispatcher;
    if (!dispatcher_)
        return;
    dispatcher_->link(*this);
    // A form not yet created gets its texts later, from formCreated.
    if (form_.created())
        apply(dispatcher_->activeLanguage());
}

void TranslationTable::formCreated() {
    if (dispatcher_)
        apply(dispatcher_->activeLanguage());
}

void TranslationTable::languageChanged(int language) {
    // Before creation the change waits; formCreated then applies the dispatcher's active language.
    if (form_.created())
        apply(language);
}

void TranslationTable::apply(int language) {
    if (language < 1 || language > 3)
        throw core::Exception("Language " + std::to_string(language) + " is not 1, 2 or 3");
    language_ = language;
    for (const Entry& entry : entries_) {
        // Texts are indexed from 0: language 2 uses texts[1].
        const std::string& text = entry.texts[language - 1];
        if (!text.empty())
            applyEntry(entry, text);
    }
}

void TranslationTable::applyEntry(const Entry& entry, const std::string& text) {
    if (entry.kind == Kind::MessageText) {
        MessageTexts::instance().setText(entry.key, text);
        return;
    }
    QWidget* target = nullptr;
    // A key equal to the form's class name addresses the form itself; any other key names a
    // control.
    if (!form_.formClass().empty() && entry.key == form_.formClass())
        target = &form_;
    else
        target = form_.findControl(entry.key);
    if (!target)
        return;  // a component the form does not have: nothing to translate
    const QString value = QString::fromStdString(text);
    switch (entry.kind) {
    case Kind::Caption:
        // Control is tried first so its own setCaption decides where the text goes; plain Qt
        // buttons, labels and group boxes follow, and other widgets keep their text.
        if (target == &form_)
            form_.setCaption(text);
        else if (auto* control = dynamic_cast<Control*>(target))
            control->setCaption(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->setText(value);
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(value);
        else if (auto* group = qobject_cast<QGroupBox*>(target))
            group->setTitle(value);
        break;
    case Kind::Hint:
        target->setToolTip(value);
        break;
    case Kind::FontName: {
        // Only the family is replaced; the size and style of the widget's font are kept.
        QFont font = target->font();
        font.setFamily(value);
        target->setFont(font);
        break;
    }
    case Kind::MessageText:
        break;
    }
}

}  // namespace widgets
