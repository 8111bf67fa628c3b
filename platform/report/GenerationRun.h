#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/report/BandLayouter.h"
#include "platform/report/Document.h"
#include "platform/report/FieldSlot.h"
#include "platform/report/LaidOutBand.h"
#include "platform/report/Totals.h"

namespace sql {
class Dataset;
}

namespace report {

class Band;
class DataText;
class Report;
class SubReport;
class SystemValue;

// One generation of a report (see Generator): walks the rows, runs the events, measures the bands, breaks pages,
// keeps totals, groups and page numbers, and fills the Document.
class GenerationRun {
public:
    GenerationRun(Report& report, core::TDateTime printMoment);
    ~GenerationRun();

    // See Generator::setProgress.
    void setProgress(std::function<void(const Document&, int)> progress) { progress_ = std::move(progress); }

    Document execute();

private:
    // Whether a page break in front of a band prints the headers of the open groups that ask for it again.
    enum class Break { ReprintGroups, NoReprint };
    // Whether what is placed must not stand apart on its page: a group header, a sub-report's title and column
    // header, and a band's items above its sub-reports go with what follows them; a group footer and the summary
    // go with the row before them.
    enum class Hold { WithNext, WithPrevious, No };
    // Thrown where a row's held pieces would end a page: the row prints again from its start on a new page.
    struct RowRetry {};

    struct Suppression {
        std::string last;
        bool printed = false;
        bool reprint = false;
    };
    struct GroupState {
        bool open = false;
        double keptHeight = 0;    // height placed since the group started
        int firstPage = -1;       // page of the group's first placement
        bool firstAtTop = false;  // that placement was the first on its page
    };
    struct PageValue {
        size_t page;
        size_t item;
        const SystemValue* value;
    };
    // What a keep-together retry rolls back.
    struct State {
        double y = 0;
        double bodyTop = 0;
        double bodyBottom = 0;
        bool pageHasContent = false;
        std::vector<double> totals;
        std::unordered_map<const DataText*, Suppression> suppression;
        std::vector<GroupState> groups;
        size_t pageValues = 0;
        size_t sections = 0;
        size_t pages = 0;
        size_t items = 0;
    };
    struct Checkpoint {
        int row = 0;
        int level = 0;  // the group whose header a retry starts with: the outermost of the headers moved
        bool forced = false;
        double carried = 0;  // height of the headers above the group's own that move with it
        State state;
    };
    // Where the row being printed started and what it placed since.
    struct RowStart {
        bool saved = false;        // it started below other content: state holds where, and a retry may move it
        bool heldOnly = false;     // everything it placed since goes with what follows
        bool placed = false;       // it placed something
        bool placedAtTop = false;  // the first piece it placed started a page
        int firstBreak = 0;        // the outermost group whose header it prints
        size_t page = 0;
        State state;
    };

    // Laid-out bands in use: a page break inside a band lays out the page footer and header meanwhile.
    class Scratch {
    public:
        explicit Scratch(GenerationRun& run);
        ~Scratch();
        Scratch(const Scratch&) = delete;
        Scratch& operator=(const Scratch&) = delete;
        LaidOutBand& operator*() { return *band_; }
        LaidOutBand* operator->() { return band_; }

    private:
        GenerationRun& run_;
        LaidOutBand* band_;
    };

    void prepareGroups();
    int breakLevel(int rowA, int rowB);
    void startGroup(int level, int row);
    void endGroup(int level);
    void keepTogether(int level, int row, bool forced);
    bool retryGroup(int level, int& row, int& resumeLevel);
    double closingHeight(int lastBreak, bool last);
    void printDetail(double closing);
    void beginRow(int firstBreak);

    void startPage();
    void finishPage();
    void newPage(Break reprint);
    void reprintGroupHeaders();
    void restartNumbering();
    bool ensureRoom(double height, Break reprint, Hold hold = Hold::No);
    double place(double height, Hold hold = Hold::No);

    void printBand(Band& band, Break reprint, Hold hold = Hold::No);
    void printWithSubReports(LaidOutBand& laid, Break reprint);
    double streamSubReport(SubReport& subReport, double left, double top, Break reprint, double closing);
    void layoutChild(Band& band, sql::Dataset* dataset, const Totals& totals, LaidOutBand& out);
    // Puts measured items on the current page; with Use::Once their texts are moved out of the items.
    enum class Use { Once, Again };
    void output(std::vector<LaidItem>& items, double dx, double dy, Use use = Use::Once);
    void resolvePageNumbers();
    int finalPages() const;
    void reportProgress();

    State snapshot() const;
    void snapshot(State& into) const;
    void restore(const State& state);

    Report& report_;
    Document document_;
    BandLayouter layouter_;
    Totals totals_;
    sql::Dataset* master_ = nullptr;
    sql::Dataset* pageFields_ = nullptr;  // what the page header and footer read: the master, or the run's values
    double marginLeft_ = 0;

    double y_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;
    bool pageHasContent_ = false;
    bool reprinting_ = false;
    std::unordered_map<const DataText*, Suppression> suppression_;
    std::vector<GroupState> groups_;
    std::vector<PageValue> pageValues_;
    std::vector<size_t> sectionStarts_;

    std::vector<int> breakColumns_;      // per group: the master column it breaks on, -1 for a printed-text break
    std::vector<FieldSlot> breakSlots_;  // per group: the column of its break element
    std::vector<std::optional<Checkpoint>> checkpoints_;
    std::vector<int> forcedRow_;  // per group: the row whose group a retry starts on a new page
    RowStart rowStart_;
    double closing_ = 0;  // what closes the detail being printed: its last line of boxes keeps that much room

    std::function<void(const Document&, int)> progress_;
    size_t numberedValues_ = 0;  // page values filled for the final pages so far

    size_t itemsPerPage_ = 0;  // the most a page took so far: room reserved for the next
    std::vector<std::unique_ptr<LaidOutBand>> scratch_;
    size_t scratchInUse_ = 0;
};

}  // namespace report
