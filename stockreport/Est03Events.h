#pragma once

#include <functional>
#include <memory>
#include <string>

class QImage;

namespace report {
class Band;
class CheckBox;
class Label;
class Report;
}  // namespace report
namespace sql {
class Dataset;
}

namespace stockreport {

struct Est03Layout;
struct Est03RunState;
struct Est03Filter;

// The band events of the EST03 layouts: the page header copies the filter value and the run's header texts
// into its elements on every page; the detail band shows the box lists by mode and reopens their queries for
// the row about to print. They keep no state: every call sets again each element it owns.
class Est03Events {
public:
    struct Services {
        std::function<std::unique_ptr<QImage>()> logo;  // the company's logo, or null (LogotipoEmpresa)
        std::function<std::string()> databaseUser;      // the session's database user (UsuarioBanco)
    };

    // filter and runState are read while the report generates and must outlive it.
    Est03Events(const Est03Filter& filter, const Est03RunState& runState, Services services);

    // Binds the header event and, for the layouts with box lists, the detail event to a layout built by
    // Est03LayoutBuilder; list and addressed are the box lists' queries (addressed may be null).
    void bind(report::Report& layout, const Est03Layout& definition, sql::Dataset* list, sql::Dataset* addressed) const;

    // The handlers, as the layouts call them.
    void standardHeader(report::Band& header, const Est03Layout& definition) const;
    void productSheetHeader(report::Band& header, report::Report& layout) const;
    void addressHeader(report::Band& header, report::Band& footer) const;
    void detail(report::Report& layout, const Est03Layout& definition, sql::Dataset* list,
                sql::Dataset* addressed) const;
    void ConfiguraLegendaProducaoBloqueada(report::CheckBox& box, report::Label& legend) const;

private:
    void logo(report::Band& header) const;
    void filterValues(report::Band& header) const;
    void periods(report::Band& header, bool stockDateWithPeriod) const;
    void title(report::Band& header, const std::string& words) const;

    const Est03Filter& filter_;
    const Est03RunState& runState_;
    Services services_;
};

}  // namespace stockreport
