#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Filter.h"
#include "tests/support/TestDatabase.h"

namespace est03test {

// A small stock worked out by hand (T = 17/01/2024, the pinned day; times 08:00 unless said):
//   1  box 0101 Desossa   T        almox 1 room 1 (id 11) order 1001  10 kg  2 pieces
//   2  box 0101 Desossa   T-3      almox 1                            12 kg
//   3  box 0101 Desossa   T-10     almox 2 (company 2) room 2 (id 12, not for sale)  11 kg
//   4  box 2001 Miúdos    T-3      cancelled, left T-3 18:00           5 kg
//   5  box 2001 Miúdos    T-3      shipped, left T-1 12:00             6 kg
//   6  box 3001 Sub       T-2      blocked, SIF 1751, kind "TRF"       7 kg
//   7  box 9 Tendal       T-1      quarter band 1 -> carcass class 1 "A"   60 kg
//   8  box 9 Tendal       T-1      quarter band 2 -> class 2 " "           61 kg
//   9  carcass 5          T 14:00  released in, room 1, class 1       120 kg
//  10  carcass 5          T-2      released in and out                125 kg
//  11  carcass 5          T-2 09:00 not released in                   118 kg
//  12  box 0101 Desossa   T-5      order 9999 (missing from the order table), conservation 2  13 kg
//  13  box 0101 Desossa   T-1      order 0 " SEM CONTRATO", production plan item 1, pre-label of a
//                                  separation lot, address 501 on pallet 7001   9 kg
// Room 1 keeps street, column and level of its addresses at 1, 4 and 7, two characters each
// (address 501 "01.02.03", code 7). Every label is SIF 226, kind "PRD", conservation 1, storage location 1, not
// blocked, unless said. The test user may see both companies.
class Est03Fixture {
public:
    Est03Fixture();

    testsupport::TestDatabase& db() { return db_; }
    sql::engine::Session& session() { return *session_; }

    // A filter with every product type ticked, days 0 to 9999, nothing else.
    static stockreport::Est03Filter openFilter();

    // Stages a list under a key of KIRVO.CLAUSULA_IN on the report's session.
    void stage(int key, const core::Variant& value);
    void clearLists();

    // The label ids the break's box lists show under every summary row (both lists when the filter
    // groups addressed labels apart); checks on the way that each row's CAIXAS equals its lists.
    static std::set<int64_t> listedIds(stockreport::Est03Queries& queries, int grouping, bool addressedApart);

private:
    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

}  // namespace est03test
