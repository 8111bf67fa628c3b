#include "platform/report/GenerationRun.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/SystemValue.h"
#include "platform/sql/Dataset.h"

namespace report {

namespace {

constexpr double kEpsilon = 1e-6;

void translate(PageItem& item, double dx, double dy) {
    std::visit(
        [dx, dy](auto& primitive) {
            using T = std::decay_t<decltype(primitive)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                primitive.x1 += dx;
                primitive.x2 += dx;
                primitive.y1 += dy;
                primitive.y2 += dy;
            } else {
                primitive.box = primitive.box.translated(dx, dy);
            }
        },
        item);
}

std::string pageText(const Report& report, const SystemValue& value, int number, int count) {
    switch (value.kind()) {
    case SystemValue::Kind::PageNumber:
        return std::to_string(number);
    case SystemValue::Kind::PageCount:
        return std::to_string(count);
    case SystemValue::Kind::PageDescription:
        return report.pageWord() + " " + std::to_string(number);
    case SystemValue::Kind::PageSetDescription:
        return report.pageWord() + " " + std::to_string(number) + " " + report.ofWord() + " " + std::to_string(count);
    default:
        return {};
    }
}

void refuseSubReports(const LaidOutBand& laid, const char* where) {
    if (!laid.subReports.empty())
        throw core::Exception("Sub-report '" + laid.subReports.front().element->name() + "' cannot print in " + where);
}

}  // namespace

GenerationRun::Scratch::Scratch(GenerationRun& run) : run_(run) {
    if (run_.scratchInUse_ == run_.scratch_.size())
        run_.scratch_.push_back(std::make_unique<LaidOutBand>());
    band_ = run_.scratch_[run_.scratchInUse_++].get();
}

GenerationRun::Scratch::~Scratch() { --run_.scratchInUse_; }

GenerationRun::GenerationRun(Report& report, core::TDateTime printMoment)
    : report_(report), layouter_(document_, printMoment) {}

GenerationRun::~GenerationRun() = default;

Document GenerationRun::execute() {
    if (report_.beforePrint)
        report_.beforePrint(report_);
    master_ = report_.pipeline().dataset();
    sql::Dataset* runValues = report_.runValues();
    const bool noRow = master_ && master_->active() && master_->isEmpty();
    pageFields_ = noRow && runValues && runValues->active() && !runValues->isEmpty() ? runValues : master_;
    marginLeft_ = report_.pageSetup().marginLeft();
    for (Band* band : report_.bands())
        totals_.collect(*band);
    prepareGroups();
    sectionStarts_ = {0};

    startPage();
    const int rows = master_ ? (master_->active() ? master_->recordCount() : 0) : 1;
    const int levels = static_cast<int>(groups_.size());
    int row = 0;
    int resumeLevel = -1;
    int newPageRow = -1;  // a row whose held pieces would have ended a page starts a new one
    while (row < rows) {
        if (master_)
            master_->moveTo(row);
        const int firstBreak = resumeLevel >= 0 ? resumeLevel : (row == 0 ? 0 : breakLevel(row - 1, row));
        resumeLevel = -1;
        if (row == newPageRow) {
            newPageRow = -1;
            newPage(Break::ReprintGroups);
        }
        beginRow(firstBreak);
        bool retried = false;
        try {
            for (int level = firstBreak; level < levels; ++level)
                startGroup(level, row);
            const bool last = row == rows - 1;
            const int lastBreak = last ? 0 : breakLevel(row, row + 1);
            printDetail(closingHeight(lastBreak, last));
            for (int level = levels - 1; level >= lastBreak && !retried; --level) {
                endGroup(level);
                retried = retryGroup(level, row, resumeLevel);
            }
            // The summary is part of the last row: the row moves with it rather than leave it alone on a page.
            if (last && !retried)
                printBand(report_.summary(), Break::NoReprint, Hold::WithPrevious);
        } catch (const RowRetry&) {
            restore(rowStart_.state);
            newPageRow = row;
            resumeLevel = firstBreak;
            retried = true;
        }
        if (!retried)
            ++row;
    }
    if (rows == 0)
        printBand(report_.summary(), Break::NoReprint);
    finishPage();
    resolvePageNumbers();
    return std::move(document_);
}

// ---- groups ----

void GenerationRun::prepareGroups() {
    const auto& groups = report_.groups();
    groups_.assign(groups.size(), {});
    checkpoints_.assign(groups.size(), std::nullopt);
    forcedRow_.assign(groups.size(), -1);
    breakColumns_.clear();
    breakSlots_.assign(groups.size(), {});
    for (const auto& group : groups) {
        if (group->breakElement()) {
            breakColumns_.push_back(-1);
            continue;
        }
        if (group->breakField().empty())
            throw core::Exception("Group '" + group->name() + "' has neither a break field nor a break element");
        sql::Field* field = master_ && master_->active() ? master_->findField(group->breakField()) : nullptr;
        if (master_ && master_->active() && !field)
            throw core::Exception("Group '" + group->name() + "' breaks on the field '" + group->breakField() +
                                  "', which the report's dataset does not have");
        breakColumns_.push_back(field ? field->index() : -1);
    }
}

// The outermost group whose break value differs between the two rows, or the number of groups when none does.
int GenerationRun::breakLevel(int rowA, int rowB) {
    const auto& groups = report_.groups();
    for (size_t level = 0; level < groups.size(); ++level) {
        const Group& group = *groups[level];
        bool differs;
        if (const DataText* element = group.breakElement())
            differs = layouter_.textAt(*element, breakSlots_[level], master_, rowA) !=
                      layouter_.textAt(*element, breakSlots_[level], master_, rowB);
        else
            differs = !(master_->valueAt(rowA, breakColumns_[level]) == master_->valueAt(rowB, breakColumns_[level]));
        if (differs)
            return static_cast<int>(level);
    }
    return static_cast<int>(groups.size());
}

void GenerationRun::startGroup(int level, int row) {
    Group& group = *report_.groups()[level];
    const bool forced = forcedRow_[level] == row;
    if (forced)
        forcedRow_[level] = -1;
    if (pageHasContent_ && (forced || group.newPage() || group.resetPageNumber()))
        newPage(Break::ReprintGroups);
    if (group.resetPageNumber())
        restartNumbering();
    totals_.reset(&group);
    for (auto& [element, state] : suppression_) {
        const auto& groups = element->reprintOnGroups();
        if (std::find(groups.begin(), groups.end(), &group) != groups.end())
            state.reprint = true;
    }
    groups_[level] = GroupState{};
    if (group.keepTogether())
        keepTogether(level, row, forced);
    printBand(group.header(), Break::ReprintGroups, Hold::WithNext);
    groups_[level].open = true;
}

// Where a retry of a keep-together group starts. The headers of outer groups that the row printed just above
// this one go with it: a retry starts the row again from them. When they start a page, there is no better
// place for the group.
void GenerationRun::keepTogether(int level, int row, bool forced) {
    if (!rowStart_.placed || !rowStart_.heldOnly)
        checkpoints_[level] = Checkpoint{row, level, forced, 0, snapshot()};
    else if (!rowStart_.placedAtTop && rowStart_.saved)
        checkpoints_[level] = Checkpoint{row, rowStart_.firstBreak, forced, y_ - rowStart_.state.y, rowStart_.state};
    else
        checkpoints_[level].reset();
}

void GenerationRun::endGroup(int level) {
    printBand(report_.groups()[level]->footer(), Break::NoReprint, Hold::WithPrevious);
    groups_[level].open = false;
}

// A keep-together group that ran over a page break although it would fit on one page starts again on a new
// page; row is set back to its first row and resumeLevel to the group whose header starts the retry.
bool GenerationRun::retryGroup(int level, int& row, int& resumeLevel) {
    std::optional<Checkpoint>& checkpoint = checkpoints_[level];
    if (!checkpoint)
        return false;
    const GroupState& state = groups_[level];
    const int currentPage = document_.pageCount() - 1;
    const bool retry = !checkpoint->forced && state.firstPage >= 0 && state.firstPage != currentPage &&
                       !state.firstAtTop && state.keptHeight + checkpoint->carried <= bodyBottom_ - bodyTop_ + kEpsilon;
    if (retry) {
        restore(checkpoint->state);
        row = checkpoint->row;
        resumeLevel = checkpoint->level;
        forcedRow_[resumeLevel] = row;
    }
    checkpoint.reset();
    return retry;
}

// The designed height of what closes a row: the footers of the groups that end with it and, after the last row,
// the summary.
double GenerationRun::closingHeight(int lastBreak, bool last) {
    const auto& groups = report_.groups();
    double height = last && report_.summary().visible() ? report_.summary().height() : 0;
    for (size_t level = static_cast<size_t>(lastBreak); level < groups.size(); ++level)
        if (groups[level]->footer().visible())
            height += groups[level]->footer().height();
    return height;
}

void GenerationRun::printDetail(double closing) {
    if (master_)
        totals_.accumulate(master_);
    closing_ = closing;
    printBand(report_.detail(), Break::ReprintGroups);
    closing_ = 0;
}

// A row that starts at the top of a page has nowhere better to go: only one below other content is kept for a
// retry.
void GenerationRun::beginRow(int firstBreak) {
    rowStart_.saved = pageHasContent_;
    rowStart_.heldOnly = true;
    rowStart_.placed = false;
    rowStart_.placedAtTop = false;
    rowStart_.firstBreak = firstBreak;
    closing_ = 0;
    if (!rowStart_.saved)
        return;
    rowStart_.page = document_.pages().size() - 1;
    snapshot(rowStart_.state);
}

// ---- pages ----

void GenerationRun::startPage() {
    if (progress_)
        reportProgress();
    const PageSetup& setup = report_.pageSetup();
    if (document_.pageCount() > 0)
        itemsPerPage_ = std::max(itemsPerPage_, document_.pages().back().items().size());
    document_.addPage(setup.paperWidth(), setup.paperHeight()).items().reserve(itemsPerPage_);
    y_ = setup.marginTop();
    pageHasContent_ = false;
    bodyBottom_ = setup.paperHeight() - setup.marginBottom() - report_.pageFooter().height();
    for (auto& [element, state] : suppression_)
        if (element->reprintOnNewPage())
            state.reprint = true;

    Band& header = report_.pageHeader();
    if (header.beforePrint)
        header.beforePrint(header);
    if (header.visible()) {
        Scratch laid(*this);
        layouter_.layout(header, pageFields_, totals_, *laid);
        refuseSubReports(*laid, "a page header");
        output(laid->items, marginLeft_, y_);
        y_ += laid->height;
    }
    bodyTop_ = y_;
}

void GenerationRun::finishPage() {
    Band& footer = report_.pageFooter();
    if (footer.beforePrint)
        footer.beforePrint(footer);
    if (!footer.visible())
        return;
    Scratch laid(*this);
    layouter_.layout(footer, pageFields_, totals_, *laid);
    refuseSubReports(*laid, "a page footer");
    output(laid->items, marginLeft_, bodyBottom_);
}

void GenerationRun::newPage(Break reprint) {
    finishPage();
    startPage();
    if (reprint == Break::ReprintGroups)
        reprintGroupHeaders();
}

void GenerationRun::reprintGroupHeaders() {
    reprinting_ = true;
    try {
        const auto& groups = report_.groups();
        for (size_t level = 0; level < groups.size(); ++level)
            if (groups_[level].open && groups[level]->reprintHeaderOnNewPage())
                printBand(groups[level]->header(), Break::NoReprint);
    } catch (...) {
        reprinting_ = false;
        throw;
    }
    reprinting_ = false;
}

void GenerationRun::restartNumbering() {
    const size_t page = document_.pages().size() - 1;
    if (sectionStarts_.back() != page)
        sectionStarts_.push_back(page);
}

// Breaks the page when height does not fit in what is left of it. When the row being printed placed only held
// pieces so far, they would end the page; when what does not fit goes with what the row placed before, it would
// stand alone on the next page. Either way the row starts again on a new page instead, provided that it then fits.
bool GenerationRun::ensureRoom(double height, Break reprint, Hold hold) {
    if (y_ + height <= bodyBottom_ + kEpsilon || !pageHasContent_)
        return false;
    if (rowStart_.saved && (rowStart_.heldOnly || hold == Hold::WithPrevious) &&
        rowStart_.page == document_.pages().size() - 1) {
        const double rowHeight = y_ - rowStart_.state.y;
        if (rowHeight > kEpsilon && rowHeight + height <= bodyBottom_ - bodyTop_ + kEpsilon)
            throw RowRetry{};
    }
    newPage(reprint);
    return true;
}

// Takes height at the current position; what the page starts with automatically (reprinted group headers) does
// not count as content, so that a band too tall for any page still prints instead of breaking for ever.
double GenerationRun::place(double height, Hold hold) {
    const double top = y_;
    if (!reprinting_) {
        if (!rowStart_.placed) {
            rowStart_.placed = true;
            rowStart_.placedAtTop = !pageHasContent_;
        }
        if (hold != Hold::WithNext)
            rowStart_.heldOnly = false;
        const int page = document_.pageCount() - 1;
        // Every group counts; a group's figures are cleared when it starts, just before its header.
        for (GroupState& group : groups_) {
            if (group.firstPage < 0) {
                group.firstPage = page;
                group.firstAtTop = !pageHasContent_;
            }
            group.keptHeight += height;
        }
        pageHasContent_ = true;
    }
    y_ += height;
    return top;
}

void GenerationRun::resolvePageNumbers() {
    auto& pages = document_.pages();
    for (size_t s = 0; s < sectionStarts_.size(); ++s) {
        const size_t start = sectionStarts_[s];
        const size_t end = s + 1 < sectionStarts_.size() ? sectionStarts_[s + 1] : pages.size();
        for (size_t p = start; p < end; ++p)
            pages[p].setNumbering(static_cast<int>(p - start + 1), static_cast<int>(end - start));
    }
    for (const PageValue& value : pageValues_) {
        Page& page = pages[value.page];
        std::get<TextItem>(page.items()[value.item]).text =
            pageText(report_, *value.value, page.number(), page.sectionPageCount());
    }
}

// Every page before the current one is finished; a keep-together group still open may take back the page it
// started on and those after it, unless it can no longer move: it was moved already, it started at the top of
// a page, or it is taller than any page's body.
int GenerationRun::finalPages() const {
    size_t final = document_.pages().size();
    const double tallestBody = bodyBottom_ - report_.pageSetup().marginTop();
    for (size_t level = 0; level < checkpoints_.size(); ++level) {
        const std::optional<Checkpoint>& checkpoint = checkpoints_[level];
        if (!checkpoint)
            continue;
        const GroupState& group = groups_[level];
        const bool mayMove = !checkpoint->forced && !(group.firstPage >= 0 && group.firstAtTop) &&
                             group.keptHeight + checkpoint->carried <= tallestBody + kEpsilon;
        if (mayMove)
            final = std::min(final, checkpoint->state.pages - 1);
    }
    return static_cast<int>(final);
}

// Fills the page numbers of the pages that became final; the page count is known only at the end.
void GenerationRun::reportProgress() {
    const int final = finalPages();
    auto& pages = document_.pages();
    for (; numberedValues_ < pageValues_.size(); ++numberedValues_) {
        const PageValue& value = pageValues_[numberedValues_];
        if (value.page >= static_cast<size_t>(final))
            break;
        const size_t start = *std::prev(std::upper_bound(sectionStarts_.begin(), sectionStarts_.end(), value.page));
        const int number = static_cast<int>(value.page - start + 1);
        std::string text;
        switch (value.value->kind()) {
        case SystemValue::Kind::PageNumber:
            text = std::to_string(number);
            break;
        case SystemValue::Kind::PageDescription:
        case SystemValue::Kind::PageSetDescription:
            text = report_.pageWord() + " " + std::to_string(number);
            break;
        default:
            break;
        }
        std::get<TextItem>(pages[value.page].items()[value.item]).text = std::move(text);
    }
    progress_(document_, final);
}

// ---- bands ----

void GenerationRun::printBand(Band& band, Break reprint, Hold hold) {
    if (band.beforePrint)
        band.beforePrint(band);
    if (!band.visible())
        return;
    Scratch laid(*this);
    layouter_.layout(band, master_, totals_, *laid);
    if (!laid->subReports.empty()) {
        printWithSubReports(*laid, reprint);
        return;
    }
    if (laid->height <= 0 && laid->items.empty())
        return;
    ensureRoom(laid->height, reprint, hold);
    const double top = place(laid->height, hold);
    output(laid->items, marginLeft_, top);
}

// The band's items go with the first line of its sub-reports; the band is complete when they are done.
void GenerationRun::printWithSubReports(LaidOutBand& laid, Break reprint) {
    // Only the detail's last line of boxes keeps room for the footers: nothing of the band follows it.
    const double closing = laid.trailing.empty() ? std::exchange(closing_, 0.0) : 0.0;
    ensureRoom(laid.itemsBottom, reprint);
    const double origin = y_;
    const int originPage = document_.pageCount() - 1;
    place(laid.itemsBottom, Hold::WithNext);
    output(laid.items, marginLeft_, origin);

    double cursor = origin;
    const SubReportSlot* previous = nullptr;
    for (const SubReportSlot& slot : laid.subReports) {
        const double gap = previous ? std::max(0.0, slot.designTop - previous->designBottom) : 0.0;
        double start = cursor + gap;
        if (document_.pageCount() - 1 == originPage)
            start = std::max(start, origin + slot.top);
        y_ = start;
        const bool lastSlot = &slot == &laid.subReports.back();
        cursor = streamSubReport(*slot.element, marginLeft_ + slot.element->left(), start, reprint,
                                 lastSlot ? closing : 0.0);
        previous = &slot;
    }
    if (!laid.trailing.empty()) {
        y_ = cursor;
        ensureRoom(laid.trailingBottom, reprint);
        const double top = place(laid.trailingBottom);
        output(laid.trailing, marginLeft_, top);
        cursor = top + laid.trailingBottom;
    }
    double end = cursor;
    if (document_.pageCount() - 1 == originPage)
        end = std::max(end, origin + laid.itemsBottom);
    y_ = end + laid.padding;
    if (!reprinting_)
        rowStart_.heldOnly = false;
}

// Prints a sub-report from top: title, column headers, the rows across the columns line by line (breaking pages
// between lines and repeating the column headers), column footers. The title and column headers never end a
// page: they take the first line with them; the last line keeps closing room under it for what closes the row,
// so that the row's totals do not start a page alone. Returns where it ends on the current page.
double GenerationRun::streamSubReport(SubReport& subReport, double left, double top, Break reprint, double closing) {
    ChildReport& child = subReport.report();
    sql::Dataset* dataset = child.pipeline().dataset();
    if (!dataset || !dataset->active() || dataset->isEmpty())
        return top;
    Totals totals;
    for (Band* band : child.bands())
        totals.collect(*band);
    const std::vector<double>& lefts = child.columnLefts();
    const size_t columns = lefts.size();
    y_ = top;
    dataset->first();

    Band& title = child.title();
    if (title.beforePrint)
        title.beforePrint(title);
    Scratch heading(*this);
    const bool titled = title.visible();
    if (titled)
        layoutChild(title, dataset, totals, *heading);

    Band& columnHeader = child.columnHeader();
    if (columnHeader.beforePrint)
        columnHeader.beforePrint(columnHeader);
    Scratch header(*this);
    if (columnHeader.visible())
        layoutChild(columnHeader, dataset, totals, *header);
    const bool headed = columnHeader.visible() && (header->height > 0 || !header->items.empty());
    const auto printColumnHeader = [&] {
        if (!headed)
            return;
        const double headerTop = place(header->height, Hold::WithNext);
        for (size_t c = 0; c < columns; ++c)
            output(header->items, left + lefts[c], headerTop, Use::Again);
    };
    const double headingHeight = (titled ? heading->height : 0) + (headed ? header->height : 0);
    bool headingPrinted = false;
    const auto printHeading = [&](double following) {
        ensureRoom(headingHeight + following, reprint);
        if (titled)
            output(heading->items, left, place(heading->height, Hold::WithNext));
        printColumnHeader();
        headingPrinted = true;
    };

    Band& detail = child.detail();
    std::vector<std::unique_ptr<Scratch>> cells;
    for (size_t c = 0; c < columns; ++c)
        cells.push_back(std::make_unique<Scratch>(*this));
    while (!dataset->eof()) {
        size_t filled = 0;
        double lineHeight = 0;
        while (filled < columns && !dataset->eof()) {
            totals.accumulate(dataset);
            if (detail.beforePrint)
                detail.beforePrint(detail);
            if (detail.visible()) {
                LaidOutBand& cell = **cells[filled];
                layoutChild(detail, dataset, totals, cell);
                lineHeight = std::max(lineHeight, cell.height);
                ++filled;
            }
            dataset->next();
        }
        if (filled == 0)
            break;
        const double keep = dataset->eof() ? closing : 0.0;
        if (!headingPrinted)
            printHeading(lineHeight + keep);
        else if (ensureRoom(lineHeight + keep, reprint))
            printColumnHeader();
        const double lineTop = place(lineHeight);
        for (size_t c = 0; c < filled; ++c)
            output((**cells[c]).items, left + lefts[c], lineTop);
    }
    if (!headingPrinted)
        printHeading(0);

    Band& columnFooter = child.columnFooter();
    if (columnFooter.beforePrint)
        columnFooter.beforePrint(columnFooter);
    if (columnFooter.visible()) {
        Scratch laid(*this);
        layoutChild(columnFooter, dataset, totals, *laid);
        if (laid->height > 0 || !laid->items.empty()) {
            ensureRoom(laid->height, reprint);
            const double footerTop = place(laid->height);
            for (size_t c = 0; c < columns; ++c)
                output(laid->items, left + lefts[c], footerTop, Use::Again);
        }
    }
    return y_;
}

void GenerationRun::layoutChild(Band& band, sql::Dataset* dataset, const Totals& totals, LaidOutBand& out) {
    layouter_.layout(band, dataset, totals, out);
    refuseSubReports(out, "another sub-report");
}

void GenerationRun::output(std::vector<LaidItem>& items, double dx, double dy, Use use) {
    Page& page = document_.pages().back();
    for (LaidItem& laid : items) {
        if (laid.suppressible) {
            const std::string& text = std::get<TextItem>(laid.item).text;
            Suppression& state = suppression_[laid.suppressible];
            const bool print = state.reprint || !state.printed || state.last != text;
            state.reprint = false;
            state.printed = true;
            state.last = text;
            if (!print || text.empty())
                continue;
        }
        if (laid.pageValue)
            pageValues_.push_back({document_.pages().size() - 1, page.items().size(), laid.pageValue});
        if (use == Use::Once)
            page.items().push_back(std::move(laid.item));
        else
            page.items().push_back(laid.item);
        translate(page.items().back(), dx, dy);
    }
}

// ---- keep-together rollback ----

GenerationRun::State GenerationRun::snapshot() const {
    State state;
    snapshot(state);
    return state;
}

// Into an existing state, so that the one taken before every row reuses its storage.
void GenerationRun::snapshot(State& state) const {
    state.y = y_;
    state.bodyTop = bodyTop_;
    state.bodyBottom = bodyBottom_;
    state.pageHasContent = pageHasContent_;
    state.totals = totals_.snapshot();
    state.suppression = suppression_;
    state.groups = groups_;
    state.pageValues = pageValues_.size();
    state.sections = sectionStarts_.size();
    state.pages = document_.pages().size();
    state.items = document_.pages().back().items().size();
}

void GenerationRun::restore(const State& state) {
    auto& pages = document_.pages();
    pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(state.pages), pages.end());
    auto& items = pages.back().items();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(state.items), items.end());
    y_ = state.y;
    bodyTop_ = state.bodyTop;
    bodyBottom_ = state.bodyBottom;
    pageHasContent_ = state.pageHasContent;
    totals_.restore(state.totals);
    suppression_ = state.suppression;
    groups_ = state.groups;
    pageValues_.resize(state.pageValues);
    numberedValues_ = std::min(numberedValues_, pageValues_.size());
    sectionStarts_.resize(state.sections);
}

}  // namespace report
