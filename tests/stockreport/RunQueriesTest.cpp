#include <gtest/gtest.h>

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "platform/sql/Field.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "stockreport/Est03Queries.h"
#include "stockreport/Est03Run.h"
#include "tests/report/support/DocumentText.h"
#include "tests/stockreport/Est03Fixture.h"
#include "tests/support/Est03PanelStandIn.h"

using namespace stockreport;

namespace {

// Box entries of the box lists: the short dash between a box's two values.
int entryCount(const report::Document& document) {
    int count = 0;
    for (const report::Page& page : document.pages())
        for (const report::TextItem* item : page.texts())
            if (item->text == "-" && item->box.width == 2.0)
                ++count;
    return count;
}

// Every grouping previewed in the analytic mode through the report's own queries: the layout prints, and the
// box lists under the rows hold as many boxes as the rows count, addressed labels apart or not.
TEST(Est03RunQueries, AnalyticListsHoldEveryBoxTheRowsCount) {
    // Each run starts from nothing (flags, value lists, query texts): one database serves them all.
    est03test::Est03Fixture base;
    for (int grouping = 0; grouping <= 15; ++grouping) {
        for (bool addressedApart : {false, true}) {
            SCOPED_TRACE("grouping " + std::to_string(grouping) + (addressedApart ? " addressed apart" : ""));
            widgets::RecordingDialogs dialogs;
            Est03Filter filter = est03test::Est03Fixture::openFilter();
            if (grouping == 11)
                filter.deboning = filter.offal = filter.byProduct = false;
            filter.grouping = grouping;
            filter.reportType = 0;
            filter.groupAddressed = addressedApart;
            Est03RunState runState;
            Est03Queries queries(filter, runState);
            testsupport::Est03PanelStandIn panel;
            report::Document document;
            std::string printed;
            Est03Run::Services services;
            services.preview = [&](report::Report& reportLayout) {
                printed = reportLayout.name();
                document = report::Generator(reportLayout).generate();
            };
            Est03Run(filter, runState, panel, queries, services).run(true);
            ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text;
            ASSERT_FALSE(printed.empty());
            EXPECT_NE(reporttest::findText(document, "EST03"), nullptr);
            EXPECT_NE(reporttest::findText(document, "KALUMBRA Software"), nullptr);

            sql::Query& summary = queries.query(Est03Queries::summaryName(grouping));
            int boxes = 0;
            for (int row = 0; row < summary.recordCount(); ++row)
                boxes += static_cast<int>(summary.valueAt(row, summary.fieldByName("CAIXAS").index()).toDouble());
            ASSERT_GT(summary.recordCount(), 0);
            if (grouping != 14) {
                EXPECT_EQ(entryCount(document), boxes) << printed;
            }
        }
    }
}

}  // namespace
