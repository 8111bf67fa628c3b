#pragma once

namespace host {

class DemoMasters;
struct DemoLabel;

// Fills in what follows from a label's product, production date and production order: label and
// validity dates when unset, the production-order item, and for boxes of Tendal and Desossa products
// the animal and carcass side they were cut from (unless `withQuarter` is false) with its slaughter
// date and sequence.
void completeLabel(DemoLabel& label, const DemoMasters& masters, bool withQuarter = true);

}  // namespace host
