/*
 * Turns an element's field name into a column index once and keeps it in a map keyed by the
 * element, so later rows read by row and index. A kept index is reused only while the dataset, the
 * requested name and the column's name at that index all still match.
 */
#include "platform/report/FieldResolver.h"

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

FieldResolver::Column FieldResolver::column(const Element& owner, const FieldBinding& binding,
                                            sql::Dataset* fallback) {
    // A bound pipeline on the binding takes the place of the fallback dataset.
    sql::Dataset* dataset = binding.pipeline().bound() ? binding.pipeline().dataset() : fallback;
    return column(owner, binding.field(), dataset);
}

FieldResolver::Column FieldResolver::column(const Element& owner, const std::string& field, sql::Dataset* dataset) {
    // A missing or closed dataset gives an empty Column, which current and at turn into the shared
    // null.
    if (!dataset || !dataset->active())
        return {};
    // The map's operator[] creates an empty slot on first use; that slot's index of -1 fails the
    // reuse check below.
    Slot& slot = cache_[&owner];
    if (slot.dataset == dataset && slot.requested == field && slot.index >= 0 && slot.index < dataset->fieldCount()) {
        const sql::Field& cached = dataset->field(slot.index);
        if (cached.fieldName() == slot.name)
            return {dataset, slot.index, cached.dataType()};
    }
    sql::Field* found = dataset->findField(field);
    if (!found)
        throw core::Exception("Element '" + owner.name() + "' reads the field '" + field +
                              "', which its dataset does not have");
    slot = {dataset, found->index(), field, found->fieldName()};
    return {dataset, slot.index, found->dataType()};
}

const core::Variant& FieldResolver::current(const Column& column) {
    if (!column.dataset)
        return nullValue();
    return at(column, column.dataset->recNo());
}

const core::Variant& FieldResolver::at(const Column& column, int row) {
    // A row outside 0 to recordCount-1 returns the static null and reads nothing.
    if (!column.dataset || row < 0 || row >= column.dataset->recordCount())
        return nullValue();
    return column.dataset->valueAt(row, column.index);
}

}  // namespace report
