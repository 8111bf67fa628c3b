#pragma once

#include <string>
#include <vector>

#include "platform/report/PageItem.h"

namespace report {

// One generated page: its paper size, its page number within its numbering section and the section's page
// count, and its items.
class Page {
public:
    Page(double widthMm, double heightMm) : width_(widthMm), height_(heightMm) {}

    double width() const { return width_; }
    double height() const { return height_; }

    int number() const { return number_; }
    int sectionPageCount() const { return sectionPageCount_; }
    void setNumbering(int number, int sectionPageCount) {
        number_ = number;
        sectionPageCount_ = sectionPageCount;
    }

    const std::vector<PageItem>& items() const { return items_; }
    std::vector<PageItem>& items() { return items_; }

    std::vector<const TextItem*> texts() const;
    const TextItem* findText(const std::string& text) const;  // the first text item that reads exactly so

private:
    double width_;
    double height_;
    int number_ = 1;
    int sectionPageCount_ = 1;
    std::vector<PageItem> items_;
};

}  // namespace report
