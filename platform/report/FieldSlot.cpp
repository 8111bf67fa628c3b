/*
 * Keeps one element's column in the object's own members. On each call, resolve compares the kept
 * dataset, index, requested name and column name before it reuses the index. Otherwise it searches
 * by name and replaces all four members.
 */
#include "platform/report/FieldSlot.h"

#include "platform/core/Exceptions.h"
#include "platform/report/Element.h"
#include "platform/report/FieldBinding.h"
#include "platform/sql/Dataset.h"

namespace report {

namespace {

const core::Variant& nullValue() {
    static const core::Variant value = core::Variant::null();
    return value;
}

}  // namespace

FieldSlot::Column FieldSlot::resolve(const Element& owner, const FieldBinding& binding, sql::Dataset* fallback) {
    sql::Dataset* dataset = binding.pipeline().bound() ? binding.pipeline().dataset() : fallback;
    return resolve(owner, binding.field(), dataset);
}

FieldSlot::Column FieldSlot::resolve(const Element& owner, const std::string& field, sql::Dataset* dataset) {
    if (!dataset || !dataset->active())
        return {};
    // The index is checked against fieldCount before field(index_), so a reopened dataset with
    // fewer columns is never read past its end.
    if (dataset_ == dataset && index_ >= 0 && index_ < dataset->fieldCount() && requested_ == field) {
        const sql::Field& kept = dataset->field(index_);
        // The same index under a different name means the columns moved, so the name is searched
        // again.
        if (kept.fieldName() == name_)
            return {dataset, index_, kept.dataType()};
    }
    sql::Field* found = dataset->findField(field);
    if (!found)
        throw core::Exception("Element '" + owner.name() + "' reads the field '" + field +
                              "', which its dataset does not have");
    // The members change only after a successful search; a throw leaves the previously kept column
    // in place.
    dataset_ = dataset;
    index_ = found->index();
    requested_ = field;
    name_ = found->fieldName();
    return {dataset, index_, found->dataType()};
}

const core::Variant& FieldSlot::current(const Column& column) {
    if (!column.dataset)
        return nullValue();
    return at(column, column.dataset->recNo());
}

const core::Variant& FieldSlot::at(const Column& column, int row) {
    if (!column.dataset || row < 0 || row >= column.dataset->recordCount())
        return nullValue();
    return column.dataset->valueAt(row, column.index);
}

}  // namespace report
