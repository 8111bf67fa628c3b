#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/Document.h"
#include "platform/sql/Database.h"
#include "tests/support/TestDatabase.h"
#include "tracereport/R200Queries.h"
#include "tracereport/R200Filter.h"
#include "tracereport/R200Run.h"

namespace r200test {

// clang-format off
// A small traceability stock worked out by hand (T = 17/01/2024, the pinned day; production 08:00,
// label 08:20 the same day unless said; slaughter T-2; SIF 226; warehouse 1 of company 1 (the test user
// sees companies 1 and 2); line 1
// BOVINOS; product 0101 ALCATRA (Desossa); every box in stock, not blocked, unless said):
//   box   production  chamber       order  item        kg  note
//   1001  T           1 RESFRIADOS  1001   1 (trace)   10  order to country 249 ESTADOS UNIDOS, slaughter destination UE
//   1002  T           1             1001   1           11  same keys as 1001: one row of 2 boxes
//   1003  T           -             1001   1           12  no chamber
//   123   T-3         -             -      -            9  no order, trace code or slaughter date: habilitation M.I.
//   0     T-1         2 BLOQUEIO    -      -            5  line 2 MIUDOS, product 2001 FIGADO (Miúdos), SIF 1751,
//                                                          slaughter T-5, chamber not for sale
//   1006  T           1             1001   2 (SIF 4567) 8 warehouse 2 of company 2, sequence 7
//   1007  T-3         -             -      -            7  cancelled, left T-2
//   1008  T-1         -             -      -            6  product 2001, shipped, left T-1 12:00
//   1009  T           1             1001   1           13  its quarter's slaughter destination is CHN, pallet 7001
//   1010  T           1             1001   1           14  labelled T+1, conservation 2
//   1011  T-1         -             -      -            4  product 2001, blocked
// Slaughter sequences: 1001, 1002 and 1009 are 15, 1003 is 16, the others 0 unless said.
// clang-format on
class R200Fixture {
public:
    R200Fixture();

    testsupport::TestDatabase& db() { return db_; }

    // Every product type ticked, days 0 to 9999, the synthetic option, nothing else.
    static tracereport::R200Filter openFilter();
    static tracereport::R200Filter::Code code(double value, const std::string& description = "X");

    void stage(int key, double value);
    void clearLists();

    // The box numbers the box lists show under every master row, in order; checks on the way that each
    // row's CAIXAS equals what its lists hold together.
    static std::vector<std::string> listedBoxes(tracereport::R200Queries& queries, bool addressedApart);

    // The pages a run of the filter previews (printed at the pinned moment); the run shows no message.
    // `adjust` may replace the run's services before it starts.
    static report::Document previewDocument(tracereport::R200Filter& filter,
                                            const std::function<void(tracereport::R200Run::Services&)>& adjust = {});

private:
    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

// The demo stock of `labels` labels, built in a folder of its own (removed afterwards) and connected as the
// plug-in's connection while it lives.
class R200Demo {
public:
    R200Demo(const std::string& name, int labels);
    ~R200Demo();
    R200Demo(const R200Demo&) = delete;
    R200Demo& operator=(const R200Demo&) = delete;

private:
    std::filesystem::path folder_;
    std::unique_ptr<sql::engine::Session> session_;
    std::unique_ptr<sql::Database> connection_;
};

}  // namespace r200test
