/*
 * Checks a band's height and keeps element names unique: the header's add builds an element and
 * hands it to adopt, which takes ownership only when find sees no element with that name.
 */
#include "platform/report/Band.h"

#include <cmath>

#include "platform/core/Exceptions.h"

namespace report {

Band::Band(BandKind kind) : kind_(kind) {}

Band::~Band() = default;

void Band::setHeight(double mm) {
    if (!std::isfinite(mm) || mm < 0)
        throw core::Exception("A band's height must be a finite, non-negative number of millimetres");
    height_ = mm;
}

Element* Band::find(const std::string& name) const {
    if (name.empty())
        return nullptr;
    for (const auto& element : elements_)
        if (element->name() == name)
            return element.get();
    return nullptr;
}

void Band::adopt(std::unique_ptr<Element> element) {
    // Empty names are never found, so unnamed elements are never refused.
    if (find(element->name()))
        throw core::Exception("The band already holds an element named '" + element->name() + "'");
    elements_.push_back(std::move(element));
}

}  // namespace report
