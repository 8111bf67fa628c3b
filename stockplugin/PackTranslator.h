#pragma once

#include <QTranslator>

namespace stockplugin {

class PackLocalizer;

// Qt's own interface texts (an edit box's context menu, the date editor's calendar, the standard
// buttons of Qt's dialogs) from the translation file: the text of the key "<Qt context>.<Qt's English
// text>" in the selected language, for instance "QLineEdit.&Copy=&Copiar". Texts without such a key stay
// as Qt has them.
class PackTranslator : public QTranslator {
public:
    explicit PackTranslator(const PackLocalizer& localizer) : localizer_(localizer) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override;

private:
    const PackLocalizer& localizer_;
};

}  // namespace stockplugin
