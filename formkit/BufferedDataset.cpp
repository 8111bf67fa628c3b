/*
 * Opening reruns the source query and copies each field's name and type and every row's values
 * into memory. It then closes the query and hands the copy to the base dataset. afterOpen fires
 * next, and afterScroll fires only if there are rows.
 */
#include "formkit/BufferedDataset.h"

#include "platform/sql/Query.h"

namespace formkit {

void BufferedDataset::open() {
    if (active())
        return;
    source_.close();
    source_.open();
    std::vector<std::pair<std::string, sql::FieldType>> columns;
    for (int c = 0; c < source_.fieldCount(); ++c)
        columns.emplace_back(source_.field(c).fieldName(), source_.field(c).dataType());
    std::vector<std::vector<core::Variant>> rows(source_.recordCount());
    for (int r = 0; r < source_.recordCount(); ++r) {
        rows[r].reserve(columns.size());
        for (int c = 0; c < source_.fieldCount(); ++c)
            rows[r].push_back(source_.valueAt(r, c));
    }
    source_.close();
    setResult(std::move(columns), std::move(rows));
    if (afterOpen)
        afterOpen(*this);
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

}  // namespace formkit
