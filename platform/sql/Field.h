#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace sql {

class Dataset;

enum class FieldType { Unknown, String, Integer, Float, Date, DateTime, Blob };

// How a dataset provider uses a field when it writes changes back: in the updated columns, in the
// WHERE clause, as the record's key, hidden from the client.
enum ProviderFlag : unsigned { pfInUpdate = 1u << 0, pfInWhere = 1u << 1, pfInKey = 1u << 2, pfHidden = 1u << 3 };
using ProviderFlags = unsigned;

// One column of a dataset, read at the dataset's current row.
class Field {
public:
    Field(Dataset& dataset, int index, std::string name, FieldType type);

    const std::string& fieldName() const { return name_; }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }

    core::Variant value() const;  // varNull when null; dates as varDate
    bool isNull() const;
    std::string asString() const;  // numbers without trailing zeros, dates "dd/mm/yyyy[ hh:nn:ss]", null ""
    double asFloat() const;        // null 0; text that is not a number raises EConvertError
    int64_t asInteger() const;
    double asDateTime() const;        // days
    std::string asBytes() const;      // a blob's bytes
    std::string displayText() const;  // as shown in a grid: asString, with displayFormat applied to numbers/dates

    std::string displayFormat;  // optional FormatFloat / FormatDateTime pattern
    std::string displayLabel;   // the column's title for people; empty: the field name
    const std::string& displayName() const { return displayLabel.empty() ? name_ : displayLabel; }
    ProviderFlags providerFlags = pfInUpdate | pfInWhere;
    bool required = false;

private:
    Dataset& dataset_;
    int index_;
    std::string name_;
    FieldType type_;
};

}  // namespace sql
