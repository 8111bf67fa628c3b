#pragma once

#include <string>
#include <unordered_map>

#include "platform/core/Variant.h"
#include "platform/sql/Field.h"

namespace sql {
class Dataset;
}

namespace report {

class Element;
class FieldBinding;

// Finds the column an element reads and keeps its index, so that a row costs no name search. The cache is
// checked against the column's name on every use: a dataset reopened with other columns is looked up again.
class FieldResolver {
public:
    struct Column {
        sql::Dataset* dataset = nullptr;  // null: no open dataset, the value is null
        int index = -1;
        sql::FieldType type = sql::FieldType::Unknown;
    };

    // The dataset the binding reads (its own pipeline, else the fallback) and the column in it; raises a
    // message naming the element and the field when the open dataset has no such column.
    Column column(const Element& owner, const FieldBinding& binding, sql::Dataset* fallback);
    Column column(const Element& owner, const std::string& field, sql::Dataset* dataset);

    // The value at the dataset's current row, or at a given row; null when there is none.
    static const core::Variant& current(const Column& column);
    static const core::Variant& at(const Column& column, int row);

private:
    struct Slot {
        sql::Dataset* dataset = nullptr;
        int index = -1;
        std::string requested;  // the field name the element asked for
        std::string name;       // the column's name as the dataset spells it
    };
    std::unordered_map<const Element*, Slot> cache_;
};

}  // namespace report
