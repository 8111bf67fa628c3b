#pragma once

#include <array>

namespace stockreport {

// One of the fifteen EST03 layouts: what it prints from, and how its band events fill it.
struct Est03Layout {
    enum class Header {
        Standard,      // title words and suffix, the filter values, the period and base-date rules
        ProductSheet,  // as Standard, and the product sheet's columns by grouping item
        Address        // fixed title; company, address and user values filled by the event
    };

    const char* layout;              // ppReport_Linha
    const char* query;               // its summary query
    const char* boxListQuery;        // first box list's query; null without box lists
    const char* addressedListQuery;  // addressed list's query; null without one
    const char* boxListSubReport;    // the first list's sub-report
    const char* addressedSubReport;  // the addressed list's sub-report
    const char* headerEvent;         // the page header's handler
    const char* detailEvent;         // the detail band's handler; null without box lists
    const char* titleWords;          // the title before " (Analítico)" / " (Sintético)"; null when fixed
    const char* designTitle;
    Header headerKind;
    bool titlesFirstList;      // the detail event titles the first list
    bool stockDateWithPeriod;  // "Estoque em:" stays when a production period is given
};

// The fifteen layouts in the order of the grouping list (items 7 and 8 share item 4's layout, item 14 has two).
const std::array<Est03Layout, 15>& est03Layouts();

// The layout of a grouping item of cmbQuebra in a mode (item 14 differs by mode); null outside 0 to 15.
const Est03Layout* est03LayoutForGrouping(int grouping, bool analytic);

}  // namespace stockreport
