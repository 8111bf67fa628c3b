/*
 * Builds Qt fonts from layout fonts. Four common layout families are swapped for installed
 * Liberation families, and any other name is passed through unchanged.
 */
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

QFont qtFont(const FontSpec& fontSpec, double pointSize) {
    QFont font(installedFamily(fontSpec.family));
    // A pointSize of zero or less falls back to the layout font's own size.
    font.setPointSizeF(pointSize > 0 ? pointSize : fontSpec.size);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    // Hinting and kerning are both off, so that measured widths scale in proportion to the point
    // size on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

}  // namespace report
