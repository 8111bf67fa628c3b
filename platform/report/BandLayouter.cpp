/*
 * Turns a band's elements into page items. layout walks the band's plan (its elements ordered by
 * top), points entry_, target_, top_ and height_ at the current element and calls accept, so each
 * visit overload emits items through add or addText into the list target_ names. Stretching
 * elements record their growth so later shifting elements move with it; stretching sub-reports
 * become slots, and shifting elements below one go to the trailing list. Cached field columns and
 * font indexes live in plans_, keyed by band, and survive between layouts.
 */
#include "platform/report/BandLayouter.h"

#include <algorithm>

#include "platform/core/DateTime.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/DataMemo.h"
#include "platform/report/DataText.h"
#include "platform/report/Document.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Rule.h"
#include "platform/report/Shape.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemValue.h"
#include "platform/report/TextMeasurer.h"
#include "platform/report/Total.h"
#include "platform/report/Totals.h"
#include "platform/report/ValueFormat.h"

namespace report {

namespace {

// Millimetres of rounding allowed when asking whether one edge lies at or above another.
constexpr double kEpsilon = 1e-6;

// A stretching element's design bottom and how far its laid-out bottom moved from it: minus its
// design height when it is hidden.
struct Growth {
    double designBottom;
    double growth;
};

bool hasLineBreak(const std::string& text) {
    return text.find('\n') != std::string::npos || text.find('\r') != std::string::npos;
}

// A picture's size in millimetres from its resolution; 96 dpi when it carries none.
double imageExtentMm(int pixels, int dotsPerMeter) {
    // Example: 200 pixels at 10000 dots per metre give 20 mm; 96 pixels without a resolution give
    // 25.4 mm.
    return dotsPerMeter > 0 ? pixels * 1000.0 / dotsPerMeter : pixels * 25.4 / 96.0;
}

}  // namespace

BandLayouter::BandLayouter(Document& document, core::TDateTime printMoment)
    : document_(document), printMoment_(printMoment) {}

BandLayouter::~BandLayouter() = default;

TextMeasurer& BandLayouter::measurer() {
    if (!measurer_)
        measurer_ = std::make_unique<TextMeasurer>();
    return *measurer_;
}

std::vector<BandLayouter::Entry>& BandLayouter::plan(Band& band) {
    // The first layout of a band creates its plan here; the entries, with their cached slots and
    // fonts, are rebuilt only when the band's count of elements changes.
    std::vector<Entry>& entries = plans_[&band];
    const auto& elements = band.elements();
    if (entries.size() != elements.size()) {
        entries.clear();
        for (size_t i = 0; i < elements.size(); ++i) {
            entries.emplace_back();
            entries.back().element = elements[i].get();
            entries.back().position = i;
        }
    }
    // Ties on top keep band order through position, so the sort gives the same order each time.
    const auto before = [](const Entry& a, const Entry& b) {
        return a.element->top() < b.element->top() || (a.element->top() == b.element->top() && a.position < b.position);
    };
    // Events may move elements: sorted again only when they did.
    if (!std::is_sorted(entries.begin(), entries.end(), before))
        std::sort(entries.begin(), entries.end(), before);
    return entries;
}

void BandLayouter::layout(Band& band, sql::Dataset* dataset, const Totals& totals, LaidOutBand& out) {
    out.clear();
    dataset_ = dataset;
    totals_ = &totals;
    std::vector<Entry>& entries = plan(band);
    double designBottom = 0;
    for (const Entry& entry : entries)
        designBottom = std::max(designBottom, entry.element->bounds().bottom());
    // Padding is the design space under the lowest element, visible or not: a 20 mm band whose
    // lowest element ends at 15 mm keeps 5 mm.
    out.padding = std::max(0.0, band.height() - designBottom);

    std::vector<Growth> growths;
    double visibleBottom = 0;
    for (Entry& entry : entries) {
        Element* element = entry.element;
        entry_ = &entry;
        const Rect& design = element->bounds();
        // A hidden stretching element counts as shrinking by its whole height, so shifting
        // elements below it move up.
        if (!element->visible()) {
            if (element->stretches())
                growths.push_back({design.bottom(), -design.height});
            continue;
        }
        double shift = 0;
        if (element->shiftWithStretch()) {
            bool found = false;
            for (const Growth& growth : growths)
                if (growth.designBottom <= design.top + kEpsilon) {
                    shift = found ? std::max(shift, growth.growth) : growth.growth;
                    found = true;
                }
        }
        const SubReportSlot* subReportAbove = nullptr;
        // Slots are added in top order, so this keeps the last one added among those ending above
        // the element.
        for (const SubReportSlot& slot : out.subReports)
            if (slot.designBottom <= design.top + kEpsilon)
                subReportAbove = &slot;

        // A stretching sub-report adds no items: it is kept as a slot with its shifted top and its
        // design top and bottom.
        if (auto* subReport = element->stretches() ? dynamic_cast<SubReport*>(element) : nullptr) {
            out.subReports.push_back({subReport, design.top + shift, design.top, design.bottom()});
            continue;
        }
        // Below a sub-report the element goes to the trailing list, its top measured from the
        // sub-report's design bottom (ending at 30 mm, an element at 32 mm gets 2); it neither
        // raises itemsBottom nor records growth.
        if (element->shiftWithStretch() && subReportAbove) {
            target_ = &out.trailing;
            top_ = design.top - subReportAbove->designBottom;
            height_ = design.height;
            element->accept(*this);
            out.trailingBottom = std::max(out.trailingBottom, top_ + height_);
            continue;
        }
        target_ = &out.items;
        top_ = design.top + shift;
        height_ = design.height;
        element->accept(*this);
        const double bottom = top_ + height_;
        visibleBottom = std::max(visibleBottom, bottom);
        if (element->stretches())
            growths.push_back({design.bottom(), bottom - design.bottom()});
    }
    out.itemsBottom = visibleBottom;
    // Example: design 20 mm, padding 5, content ending at 10: auto height gives 15, a fixed band
    // stays 20.
    out.height = band.autoHeight() ? visibleBottom + out.padding : std::max(band.height(), visibleBottom + out.padding);
}

// Formats the value at row, not the current one, with the caller's slot caching the resolved
// column.
std::string BandLayouter::textAt(const DataText& element, FieldSlot& slot, sql::Dataset* dataset, int row) {
    const FieldSlot::Column column = slot.resolve(element, element.binding(), dataset);
    return formatValue(FieldSlot::at(column, row), column.type, element.displayFormat(), element.blankWhenZero(),
                       numbers_);
}

Rect BandLayouter::currentBox(const Element& element) const {
    return {element.left(), top_, element.width(), element.height()};
}

uint16_t BandLayouter::fontIndex(const TextElement& element) {
    // The document is asked for an index only when the font differs from the one cached in this
    // element's entry.
    if (!entry_->fontKnown || !(entry_->font == element.font())) {
        entry_->font = element.font();
        entry_->fontIndex = document_.fontIndex(element.font());
        entry_->fontKnown = true;
    }
    return entry_->fontIndex;
}

void BandLayouter::add(PageItem item, const DataText* suppressible, const SystemValue* pageValue) {
    target_->push_back({std::move(item), suppressible, pageValue});
}

void BandLayouter::addText(const TextElement& element, const std::string& text, const DataText* suppressible,
                           const SystemValue* pageValue) {
    const uint16_t font = fontIndex(element);
    if (!element.wordWrap() && !hasLineBreak(text)) {
        // A suppressible text is kept even when empty: the page writer compares it with the row before.
        if (text.empty() && !suppressible && !pageValue)
            return;
        add(TextItem{currentBox(element), text, font, element.alignment(), element.color()}, suppressible, pageValue);
        return;
    }
    TextMeasurer& measure = measurer();
    const std::vector<std::string> lines = measure.lines(element.font(), text, element.width(), element.wordWrap());
    const double lineHeight = measure.lineHeight(element.font());
    const double needed = lineHeight * static_cast<double>(lines.size());
    // Example: 3 lines of 4 mm in a 5 mm box: stretching gives 12 mm, otherwise the box stays 5
    // mm.
    height_ = element.stretch() ? std::max(element.height(), needed) : element.height();
    for (size_t i = 0; i < lines.size(); ++i) {
        const double lineTop = lineHeight * static_cast<double>(i);
        // The first line is emitted even when it is taller than the box.
        if (i > 0 && lineTop + lineHeight > height_ + kEpsilon)
            break;  // a box that does not stretch shows the lines that fit
        if (lines[i].empty())
            continue;
        add(TextItem{Rect{element.left(), top_ + lineTop, element.width(), lineHeight}, lines[i], font,
                     element.alignment(), element.color()});
    }
}

void BandLayouter::visit(Label& element) { addText(element, element.text(), nullptr, nullptr); }

void BandLayouter::visit(Memo& element) { addText(element, element.text(), nullptr, nullptr); }

void BandLayouter::visit(DataText& element) {
    const FieldSlot::Column column = entry_->slot.resolve(element, element.binding(), dataset_);
    const std::string text = formatValue(FieldSlot::current(column), column.type, element.displayFormat(),
                                         element.blankWhenZero(), numbers_);
    addText(element, text, element.suppressRepeated() ? &element : nullptr, nullptr);
}

void BandLayouter::visit(DataMemo& element) {
    const FieldSlot::Column column = entry_->slot.resolve(element, element.binding(), dataset_);
    addText(element, formatValue(FieldSlot::current(column), column.type, {}, false, numbers_), nullptr, nullptr);
}

void BandLayouter::visit(Total& element) {
    addText(element, formatNumber(totals_->value(element), element.displayFormat(), element.blankWhenZero(), numbers_),
            nullptr, nullptr);
}

void BandLayouter::visit(SystemValue& element) {
    switch (element.kind()) {
    case SystemValue::Kind::PrintDateTime:
        addText(element,
                core::FormatDateTime(element.displayFormat().empty() ? "dd/mm/yyyy hh:nn:ss" : element.displayFormat(),
                                     printMoment_),
                nullptr, nullptr);
        return;
    case SystemValue::Kind::PrintDate:
        addText(element,
                core::FormatDateTime(element.displayFormat().empty() ? "dd/mm/yyyy" : element.displayFormat(),
                                     printMoment_),
                nullptr, nullptr);
        return;
    // Other kinds pass an empty text tagged with the element as pageValue, which addText keeps
    // even though it is empty.
    default:
        addText(element, {}, nullptr, &element);
        return;
    }
}

void BandLayouter::visit(Image& element) {
    const QImage& image = element.image();
    if (image.isNull())
        return;
    const Rect box = currentBox(element);
    double width = imageExtentMm(image.width(), image.dotsPerMeterX());
    double height = imageExtentMm(image.height(), image.dotsPerMeterY());
    // Stretch without aspect fills the box; stretch with aspect, or a picture larger than the box,
    // scales by the smaller ratio: 40×20 mm in a 20×20 box scales by 0.5 to 20×10.
    if (element.stretch() && !element.keepAspectRatio()) {
        width = box.width;
        height = box.height;
    } else if (element.stretch() || width > box.width || height > box.height) {
        const double scale = std::min(box.width / width, box.height / height);
        width *= scale;
        height *= scale;
    }
    // Centring offsets by half the space left: 20×10 in a 20×20 box moves down 5 mm.
    const double left = element.center() ? box.left + (box.width - width) / 2 : box.left;
    const double top = element.center() ? box.top + (box.height - height) / 2 : box.top;
    add(ImageItem{Rect{left, top, width, height}, document_.imageIndex(image)});
}

void BandLayouter::visit(Shape& element) {
    if (!element.fill() && !element.frame())
        return;
    add(RectItem{currentBox(element), element.fill(), element.frame(), element.frameWidth()});
}

void BandLayouter::visit(Rule& element) {
    const Rect box = currentBox(element);
    // Starts along the box's top edge; Bottom moves it down, Left and Right replace it with a
    // vertical line on that edge.
    LineItem line{box.left, box.top, box.right(), box.top, element.weight(), element.color()};
    switch (element.side()) {
    case Rule::Side::Top:
        break;
    case Rule::Side::Bottom:
        line.y1 = line.y2 = box.bottom();
        break;
    case Rule::Side::Left:
        line = {box.left, box.top, box.left, box.bottom(), element.weight(), element.color()};
        break;
    case Rule::Side::Right:
        line = {box.right(), box.top, box.right(), box.bottom(), element.weight(), element.color()};
        break;
    }
    add(line);
}

void BandLayouter::visit(CheckBox& element) {
    const Rect box = currentBox(element);
    // A 10×6 box gives a 6×6 square at its top left.
    const double side = std::min(box.width, box.height);
    add(CheckBoxItem{Rect{box.left, box.top, side, side}, element.checked(), element.color()});
}

// A stretching sub-report is taken out in layout before accept; any other reaches here and adds
// nothing.
void BandLayouter::visit(SubReport&) {}

}  // namespace report
