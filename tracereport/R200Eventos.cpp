/*
 * Drives the R200 layout's band events. liga hooks three handlers: the report's before-print
 * resets the page counter, the page header copies the filter and the run's texts into named
 * elements, and the detail band shows or hides the two box subreports and has R200Consultas fill
 * them for the row about to print. Elements are looked up by name on each call, and an absent or
 * mistyped one raises. The logo is read once per object and the SIF text is split again on each
 * generation's first page.
 */
#include "tracereport/R200Eventos.h"

#include <QImage>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextMeasurer.h"
#include "tracereport/R200Consultas.h"
#include "tracereport/R200Layout.h"
#include "tracereport/SifHeaderText.h"

namespace tracereport {

namespace {

// Finds a band element by name and type; a name that is absent or names an element of another type
// raises core::Exception.
template <class T>
T& em(report::Band& band, const std::string& nome) {
    auto* found = dynamic_cast<T*>(band.find(nome));
    if (!found)
        throw core::Exception("R200 header: no element " + nome);
    return *found;
}

// Each shown filter has a Caption and a Value element, toggled together.
void mostra(report::Band& band, const std::string& nome, bool visivel) {
    em<report::Element>(band, nome + "Caption").setVisible(visivel);
    em<report::Element>(band, nome + "Value").setVisible(visivel);
}

// Code and description joined, e.g. "12" and "Norte" give "12 - Norte".
std::string codigo(const R200Codigo& c) { return c.texto + " - " + c.descricao; }

// An absent date prints as empty text.
std::string data(const std::optional<core::TDateTime>& valor) { return valor ? core::DateToStr(*valor) : ""; }

}  // namespace

R200Eventos::R200Eventos(const R200Filtro& filtro, const R200Execucao& execucao, R200Consultas& consultas,
                         Logotipo logotipo)
    : filtro_(filtro), execucao_(execucao), consultas_(consultas), logotipo_(std::move(logotipo)) {}

R200Eventos::~R200Eventos() = default;

void R200Eventos::liga(report::Report& layout) const {
    // Resetting to 0 on each generation makes the header's first page count as 1 again. The layout
    // is captured by reference and must outlive the binding.
    layout.beforePrint = [this](report::Report&) { pagina_ = 0; };
    layout.pageHeader().beforePrint = [this](report::Band& band) { ppHeaderBand5BeforePrint(band); };
    layout.detail().beforePrint = [this, &layout](report::Band&) { ppDetailBand5BeforePrint(layout); };
}

void R200Eventos::ppHeaderBand5BeforePrint(report::Band& cabecalho) const {
    const R200Filtro& f = filtro_;
    auto& imagem = em<report::Image>(cabecalho, R200Layout::kLogotipo);
    // The optional tells "not read yet" from "read, no picture": an empty logotipo_ or a null
    // result is kept as nullptr and not asked for again.
    if (!logotipoLido_)
        logotipoLido_ = logotipo_ ? logotipo_() : nullptr;
    if (const QImage* logotipo = logotipoLido_->get())
        imagem.setImage(*logotipo);
    else
        imagem.clear();

    const std::pair<const char*, const R200Codigo*> codigos[] = {{"chamber", &f.camara},
                                                                 {"contract", &f.contrato},
                                                                 {"conservation", &f.conservacao},
                                                                 {"product", &f.produto},
                                                                 {"line", &f.linhaProduto},
                                                                 {"warehouse", &f.almoxarifado},
                                                                 {"pallet", &f.pallet},
                                                                 {"label", &f.etiqueta},
                                                                 {"destination", &f.destino},
                                                                 {"salesOrder", &f.ordemVenda},
                                                                 {"productionOrder", &f.ordemProducao}};
    for (const auto& [nome, c] : codigos)
        em<report::Label>(cabecalho, std::string(nome) + "Value").setText(codigo(*c));
    em<report::Label>(cabecalho, "daysValue").setText(f.diasEstoqueIniTexto + " à " + f.diasEstoqueFimTexto);
    auto& memoSif = em<report::Memo>(cabecalho, R200Layout::kMemoSif);
    // The counter is incremented here, so pagina_ is the page now printing; on page 1 of each
    // generation the SIF text is rebuilt with the memo's current font and width and the run's
    // cabecalhoSIF.
    if (++pagina_ == 1 || !sif_) {
        report::TextMeasurer medidor;
        sif_ = std::make_unique<SifHeaderText>(execucao_.cabecalhoSIF, memoSif.font(), memoSif.width(),
                                               R200Layout::kLinhasSif, medidor);
    }
    // SifHeaderText gives each page its form of the list: whole first, shortened after.
    memoSif.setText(sif_->forPage(pagina_));

    mostra(cabecalho, "mix", f.mixProduto);
    em<report::Label>(cabecalho, "mixValue").setText(execucao_.cabecalhoMixProduto);
    mostra(cabecalho, "baseDate", f.dataBase);
    // As the editor shows it: the date, its time hidden.
    em<report::Label>(cabecalho, "baseDateValue").setText(data(f.dataBaseValor));
    em<report::CheckBox>(cabecalho, R200Layout::kDisponivel).setChecked(f.somenteCaixasDisponiveis);
    em<report::CheckBox>(cabecalho, R200Layout::kBloqueada).setChecked(f.caixasProducaoBloqueada);
    mostra(cabecalho, "productionDate", f.dataProducao);
    em<report::Label>(cabecalho, "productionDateValue")
        .setText(data(f.dataProducaoIni) + " a " + data(f.dataProducaoFim));
    mostra(cabecalho, "slaughterDate", f.dataAbate);
    em<report::Label>(cabecalho, "slaughterDateValue").setText(data(f.dataAbateIni) + " a " + data(f.dataAbateFim));
    // The stock-on pair shows exactly when the base-date pair is hidden.
    mostra(cabecalho, "stockOn", !f.dataBase);

    static const char* titulos[] = {"Rastreabilidade - Estoque Físico Produto (Analítico)",
                                    "Rastreabilidade - Estoque Físico Produto (Sintético)",
                                    "Rastreabilidade - Estoque Físico Produto (Sintético por Seq. Abate)"};
    // Options outside 0..2 leave the title as the layout has it.
    if (f.opcaoRelatorio >= 0 && f.opcaoRelatorio <= 2)
        em<report::Label>(cabecalho, R200Layout::kTitulo).setText(titulos[f.opcaoRelatorio]);
}

// The addressed list prints apart only in the analytic option with agruparEnderecadas on, and then
// the first list is titled "Não Endereçadas" instead of "Etiquetas". A list is filled only while
// it is visible, so a hidden list runs no query.
void R200Eventos::ppDetailBand5BeforePrint(report::Report& layout) const {
    const bool analitico = filtro_.analitico();
    layout.element<report::SubReport>(R200Layout::kListaAna).setVisible(analitico);
    if (analitico)
        consultas_.mostraCaixas(false);
    const bool separadas = analitico && filtro_.agruparEnderecadas;
    layout.element<report::SubReport>(R200Layout::kListaEnderecadas).setVisible(separadas);
    if (separadas)
        consultas_.mostraCaixas(true);
    layout.element<report::Label>(R200Layout::kTituloAna).setText(separadas ? "Não Endereçadas" : "Etiquetas");
}

}  // namespace tracereport
