#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/Element.h"

namespace report {

enum class BandKind {
    PageHeader,
    Detail,
    GroupHeader,
    GroupFooter,
    PageFooter,
    Summary,  // a report's bands
    Title,
    ColumnHeader,
    ColumnFooter  // a sub-report's own bands (with Detail)
};

// A horizontal strip of elements printed as a unit. Its height is the design height, grown to hold stretching
// elements; with auto height it follows its content instead, so it also shrinks when its lowest elements are
// hidden (the space under the lowest element is kept). beforePrint runs before the band is measured, every
// time the band prints: it may hide or show elements, set their texts, move or resize them and reopen the
// datasets of sub-reports.
class Band {
public:
    explicit Band(BandKind kind);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }

    double height() const { return height_; }
    void setHeight(double mm);
    bool autoHeight() const { return autoHeight_; }
    void setAutoHeight(bool automatic) { autoHeight_ = automatic; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Adds an element; names are unique within a band (empty names are allowed and never found).
    template <class T>
    T& add(std::string name) {
        auto element = std::make_unique<T>(std::move(name));
        T& added = *element;
        adopt(std::move(element));
        return added;
    }
    template <class T>
    T& add(std::string name, double left, double top, double width, double height) {
        T& added = add<T>(std::move(name));
        added.setBounds(left, top, width, height);
        return added;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
    Element* find(const std::string& name) const;

    std::function<void(Band&)> beforePrint;

private:
    void adopt(std::unique_ptr<Element> element);

    BandKind kind_;
    double height_ = 0;
    bool autoHeight_ = false;
    bool visible_ = true;
    std::vector<std::unique_ptr<Element>> elements_;
};

}  // namespace report
