#pragma once

#include <vector>

#include "platform/report/PageItem.h"

namespace report {

class DataText;
class SubReport;
class SystemValue;

// A page item of a measured band, relative to the band's top left corner, with what the page writer still has to
// decide: whether a repeated text is left out, and the text of a page-number value.
struct LaidItem {
    PageItem item;
    const DataText* suppressible = nullptr;
    const SystemValue* pageValue = nullptr;
};

// A visible sub-report of a measured band: where it starts when the band is still on its first page, and its
// design extent, which places what follows it.
struct SubReportSlot {
    SubReport* element = nullptr;
    double top = 0;
    double designTop = 0;
    double designBottom = 0;
};

// A band after its event ran and its elements were measured. Without sub-reports it is complete: height is the
// band's height. With sub-reports, items are what prints on the band's first page beside or above them,
// trailing the shifting elements that print after the last one (tops relative to where it ends), and padding
// the space the band keeps under its lowest element.
struct LaidOutBand {
    std::vector<LaidItem> items;
    double height = 0;
    double itemsBottom = 0;
    std::vector<SubReportSlot> subReports;
    std::vector<LaidItem> trailing;
    double trailingBottom = 0;
    double padding = 0;

    void clear() {
        items.clear();
        subReports.clear();
        trailing.clear();
        height = itemsBottom = trailingBottom = padding = 0;
    }
};

}  // namespace report
