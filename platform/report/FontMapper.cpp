#include "platform/report/FontMapper.h"

#include "platform/core/Text.h"

namespace report {

QString installedFamily(const std::string& family) {
    static const struct {
        const char* layout;
        const char* installed;
    } substitutes[] = {
        {"Arial", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& substitute : substitutes)
        if (core::SameText(family, substitute.layout))
            return QString::fromLatin1(substitute.installed);
    return QString::fromStdString(family);
}

QFont qtFont(const FontSpec& spec, double pointSize) {
    QFont font(installedFamily(spec.family));
    font.setPointSizeF(pointSize > 0 ? pointSize : spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

}  // namespace report
