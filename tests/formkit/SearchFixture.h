#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/StringList.h"
#include "platform/sql/Database.h"
#include "platform/sql/Query.h"
#include "platform/widgets/testing/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"

namespace formkit::test {

// A host session adopted as "Data_Base", as the plug-in holds it, with a few products and storage
// locations to search.
class SearchFixture : public ::testing::Test {
protected:
    SearchFixture() : session_(db_.connect()), database_("Data_Base") {
        database_.adoptHandle(session_->handle());
        product(1, "101", "Alcatra", 1);
        product(2, "102", "Picanha", 1);
        product(3, "103", "Maminha", 2);
        product(4, "204", "Acém", 2);
        product(5, "205", "O'Brien's cut", 3);
        // The null description lets tests check null handling: it sorts last, and it is skipped by
        // LIKE even with an empty search text.
        product(6, "206", nullptr, 3);
        warehouse(10, "Central", 1);
        warehouse(11, "Anexo", 1);
        warehouse(12, "Antigo", 0);
        warehouse(13, "Desativado", 0);
        warehouse(14, "Externo", 1);
    }

    void product(int sequencial, const char* code, const char* description, int line) {
        db_.insert("KIRVO_VEN.PRODUTO",
                   {{"SEQUENCIAL_PRODUTO", sequencial},
                    {"CODIGO_PRODUTO", code},
                    {"DESCRICAO", description ? core::Variant(description) : core::Variant::null()},
                    {"SEQUENCIAL_LINHA", line}});
    }
    void warehouse(int code, const char* name, int ativo) {
        db_.insert("KIRVO_MAT.ALMOXARIFADO",
                   {{"CODIGO_ALMOXARIFADO", code}, {"CODIGO_EMPRESA", 1}, {"NOME", name}, {"ATIVO", ativo}});
    }

    // Returns the first column of the first row. It suits only single-value queries such as
    // COUNT(*).
    int64_t count(const std::string& sql) {
        auto cursor = session_->execute(sql);
        cursor->next();
        return cursor->value(0).toInt64();
    }

    // The values of one column over every row of an open dataset, as text.
    static std::vector<std::string> column(sql::Dataset& data, int index) {
        std::vector<std::string> values;
        for (int row = 0; row < data.recordCount(); ++row)
            values.push_back(data.valueAt(row, index).toString());
        return values;
    }

    testsupport::TestDatabase db_;
    std::unique_ptr<sql::engine::Session> session_;
    sql::Database database_;
};

// Splits the query's current SQL text into lines, so tests can compare each marker and clause line
// by line.
inline std::vector<std::string> lines(const sql::Query& query) { return query.sql().lines(); }

}  // namespace formkit::test
