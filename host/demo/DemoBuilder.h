#pragma once

#include <string>

#include "platform/core/DateTime.h"

namespace host {

struct DemoOptions {
    // Labels in the stock: the hand-made ones (about sixty) and, beyond them, a deterministic
    // pseudo-random spread over the same masters. Fewer than the hand-made ones is refused.
    int labels = 100;
    // The creation day every date is an offset from; 0 takes today by the clock. Tests pin it.
    core::TDateTime today = 0;
};

struct DemoSettings {
    std::string user, password, rolePassword;
};

// Creates the database file at path (an existing file is refused and left alone) with the host
// schema, fills it with the demo data set, creates the demo user "DEMO" with a random password and
// sets a random password for the role KIRVO_USER; returns the credentials. A failed build leaves no
// file behind.
//
// The data set, with dates as offsets from the creation day (T = today at midnight):
// - companies 1 "KIRVO ALIMENTOS S.A." (with logo), 2 (without logo), 3 (with logo, not granted to the
//   demo user); storage locations 1, 2 "EXPEDIÇÃO", 3 (inactive), 4 (company 2), 5 (company 3);
// - product lines "1", "2", "10" (internal keys 101, 102, 110); products of the four types, among them
//   "9" and "10" (Tendal), "0101" (Desossa), the carcass product "5" and "4001" without stock;
//   mixes 1 to 4 (4 holds only the product without stock);
// - cold rooms (codes 1 to 5, ids 11 to 15): 1 with an address structure "CC.RR.LL.N.AA", 3 not
//   available for sale, 4 inactive; addresses in rooms 1, 2, 3 and 5 (one inactive); pallets 7001 to 7040;
// - sales orders 0 (" SEM CONTRATO"), 1001, 1002 (long description), 1003 (no destination country),
//   1004 (company 2), 1005 (company 3); movement kinds "PRD", "TRF", "DEV " (trailing blank), "RPC";
// - production orders 1, 3, 4 with traceability codes, 2 without (its items carry origin SIF 2146);
// - a slaughter lot a day for 160 days, four animals each (quarters of band 1 and 2, nomenclatures,
//   carcass qualities, one described by a single blank); separation lots 1 to 3 with pre-labels;
// - labels produced T, T-1, T-3, T-10, T-45 and T-120, addressed and not, blocked, cancelled and
//   shipped around the base date T-5 12:00, one shipped box without exit date in storage location 2
//   (the Data Base refusal case), the weight NULL once, carcasses with the release flags 1/0, 1/1 and
//   0/0, one produced at T 00:00:30 and one at T-1 23:59:30; one box of a sales order (9999) missing
//   from the order table.
// Boxes are produced on a day (their production date has no time of day; their label date has one);
// carcasses keep their time of day.
DemoSettings buildDemo(const std::string& path, const DemoOptions& options);

}  // namespace host
