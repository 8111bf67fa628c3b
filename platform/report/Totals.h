#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/report/FieldSlot.h"

namespace sql {
class Dataset;
}

namespace report {

class Band;
class Group;
class Total;

// The running values of the totals of one report or sub-report: every row traversed adds to each of them, a
// group break clears those that reset with that group.
class Totals {
public:
    void collect(Band& band);  // registers the band's total elements
    void accumulate(sql::Dataset* dataset);
    void reset(const Group* group);
    double value(const Total& total) const;  // 0 for a total never registered

    std::vector<double> snapshot() const { return values_; }
    void restore(const std::vector<double>& values) { values_ = values; }

private:
    std::vector<Total*> totals_;
    std::vector<FieldSlot> slots_;
    std::vector<double> values_;
    std::unordered_map<const Total*, size_t> index_;
};

}  // namespace report
