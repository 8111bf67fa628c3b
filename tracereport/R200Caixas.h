#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/sql/Dataset.h"
#include "platform/sql/Field.h"

namespace tracereport {

// The rows a box list shows for one master row, as its own query returns them; the sub-report reads it.
class R200Lista : public sql::Dataset {
public:
    using Colunas = std::vector<std::pair<std::string, sql::FieldType>>;
    using Linhas = std::vector<std::vector<core::Variant>>;

    // Rows are set by mostra; opening keeps them.
    void open() override {}
    void mostra(const Colunas& colunas, Linhas linhas);
    // The list's own query, opened on the row: its columns and rows.
    void copia(sql::Dataset& consulta);
};

// The boxes of one box list for every master row of one product and destination, fetched at once
// (R200Textos::analiticoPorProduto) and handed out by the keys the list's own query tests on a master row, in the
// order that query returns them. The master is ordered by destination and product, so each is fetched about once.
// A master row that query would match in a way the keys do not model (no product line) is not handed out: the
// caller opens the list's own query for it.
class R200Caixas {
public:
    // The product and destination of a master row, as the fetch binds them.
    static std::string recorte(sql::Dataset& mestre);
    bool tem(const std::string& recorte) const { return recorte_ && *recorte_ == recorte; }
    // Keeps the rows of the fetch of a recorte: the list's columns, then its keys (CHAVE_VALIDADE first).
    void guarda(const std::string& recorte, sql::Dataset& porProduto);
    // Fills lista with the boxes of the master's current row; false when the row is one the keys do not model.
    bool mostra(sql::Dataset& mestre, R200Lista& lista) const;

    // The SIF number a master row's list is bound to: its SIF, 0 when it has none.
    static double codigoSif(const core::Variant& sif);

private:
    std::optional<std::string> recorte_;
    R200Lista::Colunas colunas_;
    std::unordered_map<std::string, R200Lista::Linhas> grupos_;
};

}  // namespace tracereport
