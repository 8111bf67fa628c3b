#pragma once

#include <string>

#include "platform/core/Variant.h"
#include "platform/sql/Field.h"

namespace sql {
class Dataset;
}

namespace report {

class Element;
class FieldBinding;

// The column one element reads, looked up by name once and then kept by index, so that a row costs no name
// search. Every use checks the kept column against the dataset: a dataset reopened with other columns, or an
// element given another field, is looked up again.
class FieldSlot {
public:
    struct Column {
        sql::Dataset* dataset = nullptr;  // null: no open dataset, the value is null
        int index = -1;
        sql::FieldType type = sql::FieldType::Unknown;
    };

    // The dataset the binding reads (its own pipeline, else the fallback) and the column in it; raises a message
    // naming the element and the field when the open dataset has no such column.
    Column resolve(const Element& owner, const FieldBinding& binding, sql::Dataset* fallback);
    Column resolve(const Element& owner, const std::string& field, sql::Dataset* dataset);

    // The value at the dataset's current row, or at a given row; null when there is none.
    static const core::Variant& current(const Column& column);
    static const core::Variant& at(const Column& column, int row);

private:
    sql::Dataset* dataset_ = nullptr;
    int index_ = -1;
    std::string requested_;  // the field name the element asked for
    std::string name_;       // the column's name as the dataset spells it
};

}  // namespace report
