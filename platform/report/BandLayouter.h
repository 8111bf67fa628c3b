#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/report/ElementVisitor.h"
#include "platform/report/FieldSlot.h"
#include "platform/report/FontSpec.h"
#include "platform/report/LaidOutBand.h"
#include "platform/report/NumberTexts.h"

namespace sql {
class Dataset;
}

namespace report {

class Band;
class Document;
class Element;
class TextElement;
class TextMeasurer;
class Totals;

// Measures a band into page items, after its event ran. Elements are taken in the order of their tops: a
// stretching element takes the height its content needs (never less than its design height; a hidden one
// takes none), and a shifting element moves by the largest growth of the stretching elements that end above
// it. The band's height is its design height grown to hold its elements, or with auto height the bottom of its
// lowest visible element plus the space the design keeps under the lowest element.
class BandLayouter : private ElementVisitor {
public:
    BandLayouter(Document& document, core::TDateTime printMoment);
    ~BandLayouter() override;

    // dataset: the pipeline of the band's report or sub-report (may be null); totals: its running totals.
    void layout(Band& band, sql::Dataset* dataset, const Totals& totals, LaidOutBand& out);

    // The text a data element prints for a row of its dataset (group breaks on printed text).
    std::string textAt(const DataText& element, FieldSlot& slot, sql::Dataset* dataset, int row);

private:
    void visit(Label& element) override;
    void visit(Memo& element) override;
    void visit(DataText& element) override;
    void visit(DataMemo& element) override;
    void visit(Total& element) override;
    void visit(SystemValue& element) override;
    void visit(Image& element) override;
    void visit(Shape& element) override;
    void visit(Rule& element) override;
    void visit(CheckBox& element) override;
    void visit(SubReport& element) override;

    // What is kept of an element from one measuring of its band to the next.
    struct Entry {
        Element* element = nullptr;
        size_t position = 0;  // in the band: elements with the same top are taken in this order
        FieldSlot slot;
        FontSpec font;
        uint16_t fontIndex = 0;
        bool fontKnown = false;
    };
    // A band's elements in the order of their tops.
    std::vector<Entry>& plan(Band& band);

    void addText(const TextElement& element, const std::string& text, const DataText* suppressible,
                 const SystemValue* pageValue);
    void add(PageItem item, const DataText* suppressible = nullptr, const SystemValue* pageValue = nullptr);
    Rect currentBox(const Element& element) const;
    uint16_t fontIndex(const TextElement& element);
    TextMeasurer& measurer();

    Document& document_;
    core::TDateTime printMoment_;
    std::unique_ptr<TextMeasurer> measurer_;
    NumberTexts numbers_;
    std::unordered_map<const Band*, std::vector<Entry>> plans_;

    // The element being measured.
    Entry* entry_ = nullptr;
    sql::Dataset* dataset_ = nullptr;
    const Totals* totals_ = nullptr;
    std::vector<LaidItem>* target_ = nullptr;
    double top_ = 0;
    double height_ = 0;
};

}  // namespace report
