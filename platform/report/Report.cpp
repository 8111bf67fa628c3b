/*
 * Holds a report layout's bands and groups, and looks elements up across them. The lookup uses
 * bands() for the print order, then findIn descends into each SubReport's child bands. The first
 * element found wins.
 */
#include "platform/report/Report.h"

#include "platform/report/SubReport.h"

namespace report {

namespace {

// Depth first: the band's own elements come before any sub-report's. Nested sub-reports are
// searched to any depth.
Element* findIn(Band& band, const std::string& name) {
    if (Element* found = band.find(name))
        return found;
    for (const auto& element : band.elements())
        if (auto* sub = dynamic_cast<SubReport*>(element.get()))
            for (Band* child : sub->report().bands())
                if (Element* found = findIn(*child, name))
                    return found;
    return nullptr;
}

}  // namespace

Report::Report(std::string name) : name_(std::move(name)) {}

Report::~Report() = default;

Group& Report::addGroup(std::string name) {
    // Names stay unique, so findGroup finds at most one group. A duplicate raises and leaves the
    // groups unchanged.
    if (findGroup(name))
        throw core::Exception("Report '" + name_ + "' already has a group named '" + name + "'");
    groups_.push_back(std::make_unique<Group>(std::move(name)));
    // Each group lives in its own unique_ptr, so the returned reference survives later addGroup
    // calls.
    return *groups_.back();
}

Group* Report::findGroup(const std::string& name) const {
    for (const auto& group : groups_)
        if (group->name() == name)
            return group.get();
    return nullptr;
}

void Report::setPageWords(std::string page, std::string of) {
    pageWord_ = std::move(page);
    ofWord_ = std::move(of);
}

// The order is page header, group headers outermost first, detail, group footers innermost first,
// summary, page footer. With groups A then B, the footers come as B's, then A's.
std::vector<Band*> Report::bands() {
    std::vector<Band*> all{&pageHeader_};
    for (auto& group : groups_)
        all.push_back(&group->header());
    all.push_back(&detail_);
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        all.push_back(&(*it)->footer());
    all.push_back(&summary_);
    all.push_back(&pageFooter_);
    return all;
}

Element* Report::find(const std::string& name) {
    // An empty name never matches, even though unnamed elements exist.
    if (name.empty())
        return nullptr;
    for (Band* band : bands())
        if (Element* found = findIn(*band, name))
            return found;
    return nullptr;
}

}  // namespace report
