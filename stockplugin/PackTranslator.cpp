/*
 * Answers QTranslator lookups from the PackLocalizer's selected language, using the key
 * "context.sourceText". A null QString tells Qt to keep its own text.
 */
#include "stockplugin/PackTranslator.h"

#include <string>

#include "stockplugin/PackLocalizer.h"

namespace stockplugin {

QString PackTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText)
        return {};
    const std::string* text = localizer_.find(std::string(context) + "." + sourceText);
    return text ? QString::fromStdString(*text) : QString();
}

bool PackTranslator::isEmpty() const { return !localizer_.active(); }

}  // namespace stockplugin
