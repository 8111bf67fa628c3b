#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QFontMetricsF>
#include <QImage>

#include "platform/report/FontSpec.h"

namespace report {

// Widths and line heights of report texts in millimetres, from the fonts' own metrics at a high resolution
// (never a text document per cell). Needs a QGuiApplication; raises when there is none.
class TextMeasurer {
public:
    TextMeasurer();
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    double lineHeight(const FontSpec& font);
    double width(const FontSpec& font, const std::string& text);

    // The lines a text prints as in a box widthMm wide: broken at line breaks, and with word wrap also at blanks
    // so that each line fits (a single word wider than the box stays whole). A trailing line break adds no line.
    std::vector<std::string> lines(const FontSpec& font, const std::string& text, double widthMm, bool wordWrap);

private:
    struct Entry {
        FontSpec fontSpec;
        std::unique_ptr<QFontMetricsF> metrics;
    };
    const QFontMetricsF& metrics(const FontSpec& font);
    std::vector<std::string> wrap(const FontSpec& font, const std::string& text, double widthMm, bool wordWrap);

    // The same text is often measured again (a header memo on every page): the last results are kept.
    struct Wrapped {
        FontSpec font;
        std::string text;
        double width;
        bool wordWrap;
        std::vector<std::string> lines;
    };

    QImage device_;
    std::vector<Entry> cache_;
    std::vector<Wrapped> wrapped_;
    size_t nextWrapped_ = 0;
};

}  // namespace report
