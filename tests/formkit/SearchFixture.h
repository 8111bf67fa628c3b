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
        produto(1, "101", "Alcatra", 1);
        produto(2, "102", "Picanha", 1);
        produto(3, "103", "Maminha", 2);
        produto(4, "204", "Acém", 2);
        produto(5, "205", "O'Brien's cut", 3);
        produto(6, "206", nullptr, 3);
        almoxarifado(10, "Central", 1);
        almoxarifado(11, "Anexo", 1);
        almoxarifado(12, "Antigo", 0);
        almoxarifado(13, "Desativado", 0);
        almoxarifado(14, "Externo", 1);
    }

    void produto(int sequencial, const char* codigo, const char* descricao, int linha) {
        db_.insert("KIRVO_VEN.PRODUTO", {{"SEQUENCIAL_PRODUTO", sequencial},
                                         {"CODIGO_PRODUTO", codigo},
                                         {"DESCRICAO", descricao ? core::Variant(descricao) : core::Variant::null()},
                                         {"SEQUENCIAL_LINHA", linha}});
    }
    void almoxarifado(int codigo, const char* nome, int ativo) {
        db_.insert("KIRVO_MAT.ALMOXARIFADO",
                   {{"CODIGO_ALMOXARIFADO", codigo}, {"CODIGO_EMPRESA", 1}, {"NOME", nome}, {"ATIVO", ativo}});
    }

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

inline std::vector<std::string> lines(const sql::Query& query) { return query.sql().lines(); }

}  // namespace formkit::test
