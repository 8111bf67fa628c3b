#pragma once

#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/report/Document.h"
#include "stockreport/Est03Eventos.h"
#include "stockreport/Est03Filtro.h"
#include "tests/report/support/TableDataset.h"

namespace report {
class Report;
}

namespace stockreport::test {

// Three summary rows worked by hand, with every column any EST03 layout reads, and the boxes of each row:
//   line 1 "1 BOVINOS": 101 PICANHA, 2 boxes not addressed (40,5 kg); 102 ALCATRA, 1 not addressed (24 kg)
//                      and 3 addressed (75 kg)
//   line 2 "2 SUINOS":  201 PERNIL, 5 addressed boxes (110,25 kg), 10 pieces
// The box lists read the summary's current row, as the detail queries do.
class Est03LayoutFixture {
public:
    Est03LayoutFixture();

    reporttest::TableDataset principal;
    reporttest::TableDataset lista;
    reporttest::TableDataset enderecadas;

    Est03Filtro filtro;
    Est03Execucao execucao;

    // The moment pages print; a 8 x 4 logo.
    static core::TDateTime momento();
    Est03Eventos::Servicos servicos() const;

    // The layout of a definition, built, bound to the fixture's events and generated.
    report::Document gera(const struct Est03Layout& definicao);
    // The same, keeping the layout for a look at its elements.
    std::unique_ptr<report::Report> monta(const struct Est03Layout& definicao);
    report::Document gera(report::Report& layout);

private:
    std::unique_ptr<Est03Eventos> eventos_;
};

}  // namespace stockreport::test
