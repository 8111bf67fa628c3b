#pragma once

namespace sql {
class Dataset;
}

namespace stockreport {

// The queries a run prints from: the break's summary query, opened with the run's parameters, and the box
// lists that the detail event reopens under each of its rows.
class Est03Sources {
public:
    virtual ~Est03Sources() = default;

    // Closes the break's summary query, sets its parameters and opens it.
    virtual sql::Dataset& openSummary(int grouping) = 0;
    // The break's box list (or addressed-box list), not opened; null when the break has none.
    virtual sql::Dataset* boxList(int grouping, bool addressed) = 0;
};

}  // namespace stockreport
