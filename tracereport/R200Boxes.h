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
class R200BoxListRows : public sql::Dataset {
public:
    using Columns = std::vector<std::pair<std::string, sql::FieldType>>;
    using Rows = std::vector<std::vector<core::Variant>>;

    // Rows are set by show; opening keeps them.
    void open() override {}
    void show(const Columns& columns, Rows lines);
    // The list's own query, opened on the row: its columns and rows.
    void copyFrom(sql::Dataset& query);
};

// The boxes of one box list for every master row of one product and destination, fetched at once
// (R200QueryTexts::analyticPerProduct) and handed out by the keys the list's own query tests on a master row, in the
// order that query returns them. The master is ordered by destination and product, so each is fetched about once.
// A master row that query would match in a way the keys do not model (no product line) is not handed out: the
// caller opens the list's own query for it.
class R200Boxes {
public:
    // The product and destination of a master row, as the fetch binds them.
    static std::string fetchKey(sql::Dataset& master);
    bool hasKey(const std::string& fetchKey) const { return fetchKey_ && *fetchKey_ == fetchKey; }
    // Keeps the rows of the fetch of a fetchKey: the list's columns, then its keys (CHAVE_VALIDADE first).
    void keep(const std::string& fetchKey, sql::Dataset& perProduct);
    // Fills list with the boxes of the master's current row; false when the row is one the keys do not model.
    bool show(sql::Dataset& master, R200BoxListRows& list) const;

    // The SIF number a master row's list is bound to: its SIF, 0 when it has none.
    static double sifCode(const core::Variant& sif);

private:
    std::optional<std::string> fetchKey_;
    R200BoxListRows::Columns columns_;
    std::unordered_map<std::string, R200BoxListRows::Rows> groups_;
};

}  // namespace tracereport
