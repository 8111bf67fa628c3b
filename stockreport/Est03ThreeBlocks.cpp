#include "stockreport/Est03ThreeBlocks.h"

#include <algorithm>

#include "platform/report/Band.h"
#include "platform/report/Build.h"
#include "stockreport/Est03Style.h"

namespace stockreport {

namespace {

using namespace report::build;
using report::Alignment;

// Within a block: boxes, pieces and kilograms start this far from the block's left edge, this wide.
constexpr std::array<double, 3> kOffsets{0, 8.7, 17.8};
constexpr std::array<double, 3> kWidths{8.2, 8.6, 16.5};
constexpr double kBlockWidth = 34.8;
// The average's caption (7.7 mm in 8 pt) and an average of three digits (7.6 mm in 7 pt) need this much before
// the printable width ends; the last block's kilograms end just before it, a millimetre short of the caption.
constexpr double kAverageWidth = 8.5;
constexpr double kAverageGap = 0.2;
constexpr std::array<const char*, 3> kBlockCaptions{"Não Endereçadas", "Endereçadas", "TOTAL"};
constexpr std::array<const char*, 3> kBoxColumns{"CAIXAS_NAO_END", "CAIXAS_END", "CAIXAS"};
constexpr std::array<const char*, 3> kWeightColumns{"PESO_NAO_END", "PESO_END", "PESO"};

}  // namespace

Est03ThreeBlocks::Est03ThreeBlocks(Options options) : options_(std::move(options)) {}

std::array<Est03ThreeBlocks::Column, 9> Est03ThreeBlocks::columns() const {
    std::array<Column, 9> result{};
    for (int b = 0; b < 3; ++b) {
        const double base = options_.blockLefts[b];
        result[b * 3] = {"Cx", kBoxColumns[b], base + kOffsets[0], kWidths[0], style::kCount};
        result[b * 3 + 1] = {options_.piecesCaption, options_.pieceFields[b], base + kOffsets[1], kWidths[1],
                             style::kCount};
        result[b * 3 + 2] = {"Kg", kWeightColumns[b], base + kOffsets[2], kWidths[2], style::kWeight};
    }
    Column& lastWeight = result[8];
    lastWeight.width = std::min(lastWeight.width, averageLeft() - kAverageGap - lastWeight.left);
    return result;
}

// Where the average's box starts: at its design place, or further left where that leaves it too narrow.
double Est03ThreeBlocks::averageLeft() const {
    return std::min(options_.averageLeftEdge, options_.width - kAverageWidth);
}

void Est03ThreeBlocks::yellowBlocks(report::Band& band, const std::string& prefix, double top, double height) const {
    rectangle(band, prefix + "YellowNotAddressed", {options_.blockLefts[0], top, kBlockWidth, height}, style::kYellow);
    rectangle(band, prefix + "YellowTotal", {options_.blockLefts[2], top, kBlockWidth, height}, style::kYellow);
}

double Est03ThreeBlocks::captions(report::Band& band, double top) const {
    const double height = 3.8;
    yellowBlocks(band, "caption", top, height * 2);
    for (int b = 0; b < 3; ++b)
        label(band, std::string("blockCaption") + std::to_string(b + 1), kBlockCaptions[b],
              {options_.blockLefts[b], top, kBlockWidth, height}, font(8, Bold), Alignment::Center);
    const double line = top + height;
    const report::FontSpec captionFont = font(options_.captionFontSize);
    label(band, "codeCaption", "Produto", {0, line, 12, height}, captionFont, Alignment::Right);
    label(band, "descriptionCaption", "Descrição", {13.5, line, 30, height}, captionFont);
    int index = 0;
    for (const Column& column : columns())
        label(band, "columnCaption" + std::to_string(++index), column.caption,
              {column.left, line, column.width, height}, captionFont, Alignment::Right);
    // The caption is wider than a narrow column: it reaches into the gap before it.
    const double averageCaption = std::min(options_.averageLeftEdge - 2, averageLeft());
    label(band, "averageCaption", "Média", {averageCaption, line, options_.width - averageCaption, height}, captionFont,
          Alignment::Right);
    rule(band, "captionRule", 0, line + height + 0.2, options_.width);
    return height * 2 + 0.6;
}

void Est03ThreeBlocks::values(report::Band& band, double top, double height, const report::FontSpec& rowFont) const {
    yellowBlocks(band, "row", top, height);
    for (const Column& column : columns())
        dataText(band, std::string("value_") + column.field, column.field, {column.left, top, column.width, height},
                 rowFont, Alignment::Right, {column.format, true});
    dataText(band, "value_MEDIA", "MEDIA", {averageLeft(), top, options_.width - averageLeft(), height}, rowFont,
             Alignment::Right, {options_.averageFormat, !options_.averageWhenZero});
}

void Est03ThreeBlocks::totals(report::Band& band, const std::string& prefix, double top, double height,
                              const report::FontSpec& totalsFont, const report::Group* group) const {
    yellowBlocks(band, prefix, top, height);
    for (const Column& column : columns())
        total(band, prefix + "_" + column.field, column.field, {column.left, top, column.width, height}, totalsFont,
              Alignment::Right, {column.format, true}, group);
}

}  // namespace stockreport
