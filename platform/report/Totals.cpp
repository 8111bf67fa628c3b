/*
 * Keeps running Total values for a generation. Collect registers each Total found in a band, and
 * accumulate adds one row to every registered total. Reset zeroes the totals tied to a group
 * break, and value reads a result. Totals_, slots_ and values_ are parallel and indexed through
 * index_.
 */
#include "platform/report/Totals.h"

#include "platform/report/Band.h"
#include "platform/report/Total.h"

namespace report {

void Totals::collect(Band& band) {
    for (const auto& element : band.elements())
        if (auto* total = dynamic_cast<Total*>(element.get()); total && !index_.count(total)) {
            index_.emplace(total, totals_.size());
            totals_.push_back(total);
            slots_.emplace_back();
            values_.push_back(0);
        }
}

void Totals::accumulate(sql::Dataset* dataset) {
    for (size_t i = 0; i < totals_.size(); ++i) {
        Total& total = *totals_[i];
        // A count adds one per row whatever its field holds.
        if (total.kind() == Total::Kind::Count) {
            values_[i] += 1;
            continue;
        }
        const core::Variant& value = FieldSlot::current(slots_[i].resolve(total, total.binding(), dataset));
        // Null or empty values add nothing to a sum, and they are not counted.
        if (!value.isNullOrEmpty())
            values_[i] += value.toDouble();
    }
}

void Totals::reset(const Group* group) {
    // Reset(nullptr) zeroes the totals that have no reset group.
    for (size_t i = 0; i < totals_.size(); ++i)
        if (totals_[i]->resetGroup() == group)
            values_[i] = 0;
}

double Totals::value(const Total& total) const {
    const auto found = index_.find(&total);
    // A Total that was never collected reads 0.
    return found == index_.end() ? 0 : values_[found->second];
}

}  // namespace report
