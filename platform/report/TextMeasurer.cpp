/*
 * Measures report texts in millimetres. QFontMetricsF is bound to a 1x1 image whose resolution is
 * set to 1200 dpi, so widths come in fine pixels and are then scaled. Metrics are cached per
 * FontSpec with no limit. Wrapped line lists are cached in a 32-entry ring keyed by font, text,
 * width and wrap flag.
 */
#include "platform/report/TextMeasurer.h"

#include <QGuiApplication>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/report/FontMapper.h"
#include "platform/report/Units.h"

namespace report {

namespace {

constexpr int kMeasuringDpi = 1200;
// 25.4 / 1200 is about 0.0212 mm per pixel, so an advance of 472 pixels is about 10 mm.
constexpr double kMillimetresPerPixel = kMillimetresPerInch / kMeasuringDpi;
// Once the ring is full, each new result overwrites the oldest kept one.
constexpr size_t kWrappedKept = 32;

// Breaks only at spaces, and runs of spaces collapse: "  a  b " gives {"a", "b"}.
std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char c : paragraph) {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

}  // namespace

TextMeasurer::TextMeasurer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw core::Exception("Measuring report texts needs a QGuiApplication");
    // The image is only a paint device: its dots-per-metre set the resolution the metrics use.
    device_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 1200 / 0.0254 is about 47244.09. Adding 0.5 before truncation rounds it to 47244.
    const int dotsPerMeter = static_cast<int>(kMeasuringDpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMeter);
    device_.setDotsPerMeterY(dotsPerMeter);
}

TextMeasurer::~TextMeasurer() = default;

const QFontMetricsF& TextMeasurer::metrics(const FontSpec& font) {
    for (const Entry& entry : cache_)
        if (entry.fontSpec == font)
            return *entry.metrics;
    // Each metrics object is held by unique_ptr, so returned references survive later growth of
    // the cache.
    cache_.push_back({font, std::make_unique<QFontMetricsF>(qtFont(font, font.size), &device_)});
    return *cache_.back().metrics;
}

double TextMeasurer::lineHeight(const FontSpec& font) { return metrics(font).height() * kMillimetresPerPixel; }

double TextMeasurer::width(const FontSpec& font, const std::string& text) {
    return metrics(font).horizontalAdvance(QString::fromStdString(text)) * kMillimetresPerPixel;
}

std::vector<std::string> TextMeasurer::lines(const FontSpec& font, const std::string& text, double widthMm,
                                             bool wordWrap) {
    // Widths must match exactly, so a box a fraction of a millimetre different is wrapped again.
    for (const Wrapped& known : wrapped_)
        if (known.width == widthMm && known.wordWrap == wordWrap && known.text == text && known.font == font)
            return known.lines;
    std::vector<std::string> result = wrap(font, text, widthMm, wordWrap);
    Wrapped entry{font, text, widthMm, wordWrap, result};
    if (wrapped_.size() < kWrappedKept) {
        wrapped_.push_back(std::move(entry));
    } else {
        wrapped_[nextWrapped_] = std::move(entry);
        nextWrapped_ = (nextWrapped_ + 1) % kWrappedKept;
    }
    return result;
}

std::vector<std::string> TextMeasurer::wrap(const FontSpec& font, const std::string& text, double widthMm,
                                            bool wordWrap) {
    std::vector<std::string> result;
    for (const std::string& paragraph : core::SplitLines(text)) {
        if (!wordWrap) {
            result.push_back(paragraph);
            continue;
        }
        const std::vector<std::string> words = splitWords(paragraph);
        // A blank paragraph still takes one empty line, which keeps blank lines in the output.
        if (words.empty()) {
            result.emplace_back();
            continue;
        }
        std::string line;
        for (const std::string& word : words) {
            // The first word of a line is always taken, even when wider than the box, so no word
            // is split.
            if (line.empty()) {
                line = word;
                continue;
            }
            std::string candidate = line + ' ' + word;
            // Greedy fill: in a 20 mm box, if "aa bb" measures 18 mm and "aa bb cc" 27 mm, the
            // lines are "aa bb" and "cc".
            if (width(font, candidate) <= widthMm) {
                line = std::move(candidate);
            } else {
                result.push_back(std::move(line));
                line = word;
            }
        }
        result.push_back(std::move(line));
    }
    return result;
}

}  // namespace report
