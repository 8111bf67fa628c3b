#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/demo/DemoLabel.h"
#include "host/demo/DemoRandom.h"

namespace host {

class DemoMasters;
struct DemoAddress;
struct DemoProduct;

// The labels beyond the hand-made ones: a deterministic pseudo-random spread over the masters
// (products, storage locations, rooms and addresses, pallets, orders, flags, production days up to
// 150 days back). The same seed gives the same labels in the same order.
class LabelSpread {
public:
    LabelSpread(const DemoMasters& masters, uint64_t seed);

    DemoLabel next(int64_t id);

private:
    int64_t pickStorage(bool carcass);
    void placeInRoom(DemoLabel& label);
    void pickPlanAndOrder(DemoLabel& label, int64_t company);
    void pickFlags(DemoLabel& label, int daysBack);

    const DemoMasters& masters_;
    DemoRandom random_;
    std::vector<const DemoProduct*> boxProducts_;
    const DemoProduct* carcassProduct_ = nullptr;
    std::map<int64_t, std::vector<const DemoAddress*>> activeAddresses_;  // by storage location
};

}  // namespace host
