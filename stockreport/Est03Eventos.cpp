/*
 * Fills the EST03 layouts as they print, through beforePrint callbacks bound by liga. The page
 * header copies filter values and the run's header texts into named elements, and the detail band
 * toggles and reopens the box-list subreports. Every header handler runs logo, filter values and
 * periods, and all but the address handler end with the title. The product-sheet handler also
 * moves columns, and the address handler also fills company, address and the footer user. Elements
 * are fetched by name, and a missing or wrongly typed one throws core::Exception during printing.
 */
#include "stockreport/Est03Eventos.h"

#include <QImage>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Band.h"
#include "platform/report/CheckBox.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/sql/Dataset.h"
#include "stockreport/Est03Layout.h"
#include "stockreport/Est03Elementos.h"
#include "stockreport/Est03Filtro.h"

namespace stockreport {

namespace {

namespace e = elemento;

// Casts the band's element to T. A name that is absent and an element of another type end in the
// same exception, so a layout out of step with Est03Elementos fails on the first header rather
// than printing blanks.
template <class T>
T& em(report::Band& band, const char* nome) {
    auto* found = dynamic_cast<T*>(band.find(nome));
    if (!found)
        throw core::Exception(std::string("EST03 header: no element ") + nome);
    return *found;
}

// Any element type will do when only visibility is changed.
report::Element& qualquer(report::Band& band, const char* nome) { return em<report::Element>(band, nome); }

// A memo is tried first and a label second, so one helper serves both kinds; any other element
// type throws through em.
void texto(report::Band& band, const char* nome, const std::string& valor) {
    if (auto* memo = dynamic_cast<report::Memo*>(band.find(nome))) {
        memo->setText(valor);
        return;
    }
    em<report::Label>(band, nome).setText(valor);
}

// Caption and value are toggled together, and both must exist even when they end up hidden.
void visivel(report::Band& band, const char* rotulo, const char* valor, bool mostra) {
    qualquer(band, rotulo).setVisible(mostra);
    qualquer(band, valor).setVisible(mostra);
}

// Codes "12" and "Norte" give "12 - Norte"; two empty strings still give " - ".
std::string codigoDescricao(const std::string& codigo, const std::string& descricao) {
    return codigo + " - " + descricao;
}

// An unset date yields an empty string, so a period with no start prints as " a " followed by the
// end date.
std::string data(const std::optional<core::TDateTime>& valor) {
    return valor ? core::FormatDateTime("dd/mm/yyyy", *valor) : std::string();
}

// An empty address part prints as its placeholder, a blank on either side.
std::string parte(const std::string& digitado, const char* vazio) {
    // Trim is used only for the test: a non-blank part is printed as typed, surrounding spaces
    // kept.
    return core::Trim(digitado).empty() ? std::string(vazio) : digitado;
}

}  // namespace

// Only references to filtro and execucao are stored; the callbacks read them on every page.
Est03Eventos::Est03Eventos(const Est03Filtro& filtro, const Est03Execucao& execucao, Servicos servicos)
    : filtro_(filtro), execucao_(execucao), servicos_(std::move(servicos)) {}

void Est03Eventos::liga(report::Report& layout, const Est03Layout& definicao, sql::Dataset* lista,
                        sql::Dataset* enderecadas) const {
    // The lambdas capture this, the layout and the definition by pointer, so all three must stay
    // alive until the report finishes generating.
    report::Report* relatorio = &layout;
    const Est03Layout* def = &definicao;
    // There is no default branch: a header kind outside these three leaves the page header's
    // beforePrint as it was.
    switch (definicao.cabecalho) {
    case Est03Layout::Cabecalho::Padrao:
        layout.pageHeader().beforePrint = [this, def](report::Band& band) { cabecalhoPadrao(band, *def); };
        break;
    case Est03Layout::Cabecalho::FichaProduto:
        // The product sheet needs the whole report because the columns it moves are fetched with
        // layout.element, not from the band.
        layout.pageHeader().beforePrint = [this, relatorio](report::Band& band) {
            cabecalhoFichaProduto(band, *relatorio);
        };
        break;
    case Est03Layout::Cabecalho::Endereco:
        // The footer is passed because the user label lives there, not in the header.
        layout.pageHeader().beforePrint = [this, relatorio](report::Band& band) {
            cabecalhoEndereco(band, relatorio->pageFooter());
        };
        break;
    }
    // Without eventoDetalhe the detail band's beforePrint is left untouched.
    if (definicao.eventoDetalhe)
        layout.detail().beforePrint = [this, relatorio, def, lista, enderecadas](report::Band&) {
            detalhe(*relatorio, *def, lista, enderecadas);
        };
}

void Est03Eventos::logotipo(report::Band& cabecalho) const {
    auto& imagem = em<report::Image>(cabecalho, e::kLogotipo);
    // A missing service and a null image both clear the picture, so no earlier image stays on the
    // page.
    std::unique_ptr<QImage> bitmap = servicos_.logotipo ? servicos_.logotipo() : nullptr;
    if (bitmap)
        imagem.setImage(*bitmap);
    else
        imagem.clear();
}

void Est03Eventos::valoresFiltro(report::Band& cabecalho) const {
    texto(cabecalho, e::kCamara, codigoDescricao(filtro_.camara, filtro_.camaraDescricao));
    texto(cabecalho, e::kContrato, codigoDescricao(filtro_.contrato, filtro_.contratoDescricao));
    texto(cabecalho, e::kConservacao, codigoDescricao(filtro_.conservacao, filtro_.conservacaoDescricao));
    texto(cabecalho, e::kProduto, codigoDescricao(filtro_.produto, filtro_.produtoDescricao));
    texto(cabecalho, e::kLinha, codigoDescricao(filtro_.linha, filtro_.linhaDescricao));
    texto(cabecalho, e::kAlmoxarifado, codigoDescricao(filtro_.almoxarifado, filtro_.almoxarifadoDescricao));
    // Day limits are raw text: "0" and "30" print as "0 à 30".
    texto(cabecalho, e::kDias, filtro_.diasEstoqueIni + " à " + filtro_.diasEstoqueFim);
    texto(cabecalho, e::kSif, execucao_.cabecalhoSIF);
    texto(cabecalho, e::kEspecieMovimento, execucao_.cabecalhoEspecieMovimento);
    visivel(cabecalho, e::kMixRotulo, e::kMix, filtro_.mixProduto);
    // The mix text is written even while its pair is hidden.
    texto(cabecalho, e::kMix, execucao_.cabecalhoMixProduto);
    visivel(cabecalho, e::kDataBaseRotulo, e::kDataBase, filtro_.dataBase);
    // Only this date carries seconds; an absent value writes an empty string whether or not the
    // pair shows.
    texto(cabecalho, e::kDataBase,
          filtro_.dataBaseValor ? core::FormatDateTime("dd/mm/yyyy hh:nn:ss", *filtro_.dataBaseValor) : "");
    em<report::CheckBox>(cabecalho, e::kDisponivelCaixa).setChecked(filtro_.somenteCaixasDisponiveis);
    // Runs last, so the blocked-production box and legend follow the filter's producaoBloqueada
    // mode.
    ConfiguraLegendaProducaoBloqueada(em<report::CheckBox>(cabecalho, e::kBloqueadaCaixa),
                                      em<report::Label>(cabecalho, e::kBloqueadaLegenda));
}

// Production period, base date and packing period. "Estoque em:" shows only when neither a production
// period (unless the layout keeps it then) nor a base date is in use.
void Est03Eventos::periodos(report::Band& cabecalho, bool estoqueComPeriodo) const {
    const bool periodo = filtro_.periodoProducao;
    visivel(cabecalho, e::kPeriodoRotulo, e::kPeriodo, periodo);
    if (periodo)
        texto(cabecalho, e::kPeriodo, data(filtro_.dataInicial) + " a " + data(filtro_.dataFinal));
    // With no base date, a production period hides "Estoque em" unless estoqueComPeriodo is set.
    // With no period it shows. With a base date it is always hidden.
    const bool estoque = (!periodo || estoqueComPeriodo) && !filtro_.dataBase;
    visivel(cabecalho, e::kEstoqueEmRotulo, e::kEstoqueEm, estoque);
    const bool embalagem = filtro_.periodoEmbalagem;
    visivel(cabecalho, e::kEmbalagemRotulo, e::kEmbalagem, embalagem);
    if (embalagem)
        texto(cabecalho, e::kEmbalagem, data(filtro_.dataEmbalagemInicio) + " a " + data(filtro_.dataEmbalagemFim));
}

void Est03Eventos::titulo(report::Band& cabecalho, const std::string& palavras) const {
    // The mode suffix is appended to whatever title words the caller passes.
    texto(cabecalho, e::kTitulo, palavras + (filtro_.analitico() ? " (Analítico)" : " (Sintético)"));
}

void Est03Eventos::cabecalhoPadrao(report::Band& cabecalho, const Est03Layout& definicao) const {
    logotipo(cabecalho);
    valoresFiltro(cabecalho);
    periodos(cabecalho, definicao.estoqueComPeriodo);
    titulo(cabecalho, definicao.palavrasTitulo);
}

void Est03Eventos::cabecalhoFichaProduto(report::Band& cabecalho, report::Report& layout) const {
    logotipo(cabecalho);
    valoresFiltro(cabecalho);
    // The product sheet never keeps "Estoque em" alongside a production period.
    periodos(cabecalho, false);

    // Left edges from the left margin, by grouping item: SIF and validity date shown or hidden, the two day
    // columns moved (caption / value).
    struct Arranjo {
        bool sif;
        double sifEsquerda;
        bool validade;
        double validadeEsquerda;
        double diasProducao[2];
        double diasValidade[2];
        const char* palavras;
    };
    // kValidade puts the validity column at 105.30, close to the 105.04 that SIF takes in kSif;
    // the day columns then shift right.
    static constexpr Arranjo kValidade{false,
                                       105.0,
                                       true,
                                       105.30,
                                       {126.56, 133.70},
                                       {149.91, 157.07},
                                       "Estoque Físico Produto, Data Produção e Validade"};
    static constexpr Arranjo kSif{
        true, 105.04, false, 169.8, {119.78, 126.93}, {143.15, 150.30}, "Estoque Físico Produto, Data Produção e SIF"};
    static constexpr Arranjo kProduto{false,
                                      105.0,
                                      false,
                                      169.8,
                                      {104.87, 112.08},
                                      {126.94, 134.08},
                                      "Estoque Físico por Produto e Data de Produção"};
    // quebra 7 picks kValidade, 8 picks kSif, and any other value picks kProduto.
    const Arranjo& arranjo = filtro_.quebra == 7 ? kValidade : filtro_.quebra == 8 ? kSif : kProduto;
    // Hidden columns are still moved, so each arrangement sets every edge it owns.
    for (const char* nome : {e::kSifRotulo, e::kSifValor}) {
        layout.element<report::Element>(nome).setVisible(arranjo.sif);
        layout.element<report::Element>(nome).setLeft(arranjo.sifEsquerda);
    }
    for (const char* nome : {e::kValidadeRotulo, e::kValidadeValor}) {
        layout.element<report::Element>(nome).setVisible(arranjo.validade);
        layout.element<report::Element>(nome).setLeft(arranjo.validadeEsquerda);
    }
    layout.element<report::Element>(e::kDiasProducaoRotulo).setLeft(arranjo.diasProducao[0]);
    layout.element<report::Element>(e::kDiasProducaoValor).setLeft(arranjo.diasProducao[1]);
    layout.element<report::Element>(e::kDiasValidadeRotulo).setLeft(arranjo.diasValidade[0]);
    layout.element<report::Element>(e::kDiasValidadeValor).setLeft(arranjo.diasValidade[1]);
    titulo(cabecalho, arranjo.palavras);
}

void Est03Eventos::cabecalhoEndereco(report::Band& cabecalho, report::Band& rodape) const {
    logotipo(cabecalho);
    // An empty company text still gives "(  ) - " before the description.
    texto(cabecalho, e::kEmpresa, "( " + filtro_.empresa + " )" + " - " + filtro_.empresaDescricao);
    valoresFiltro(cabecalho);
    std::string endereco;
    if (filtro_.estruturaEndereco)
        endereco = "Rua: " + parte(filtro_.camaraRua, " <Todas> ") + " " +
                   "Coluna: " + parte(filtro_.camaraColuna, " <Todas> ") + " " +
                   "Nível: " + parte(filtro_.camaraNivel, " <Todos> ") + " " +
                   "Apto: " + parte(filtro_.camaraApto, " <Todos> ");
    else
        endereco = codigoDescricao(filtro_.endereco, filtro_.enderecoDescricao);
    texto(cabecalho, e::kEndereco, endereco);
    // Without the usuarioBanco service the footer user label is blanked.
    em<report::Label>(rodape, e::kUsuario).setText(servicos_.usuarioBanco ? servicos_.usuarioBanco() : "");
    periodos(cabecalho, false);
}

// Runs before each detail row: it shows the box lists for the current mode and reopens their
// queries so they read again for that row.
void Est03Eventos::detalhe(report::Report& layout, const Est03Layout& definicao, sql::Dataset* lista,
                           sql::Dataset* enderecadas) const {
    const bool analitico = filtro_.analitico();
    layout.element<report::SubReport>(definicao.subLista).setVisible(analitico);
    // In synthetic mode the list stays closed; a null lista only skips the reopen.
    if (analitico && lista) {
        lista->close();
        lista->open();
    }
    // Layouts without a second subreport stop here and never change the list title.
    if (!definicao.subEnderecadas)
        return;
    // Analytic with agruparEnderecadas shows both lists and titles the first "Não Endereçadas".
    // Analytic alone gives "Etiquetas". Synthetic hides both lists and also gives "Etiquetas".
    const bool separadas = analitico && filtro_.agruparEnderecadas;
    layout.element<report::SubReport>(definicao.subEnderecadas).setVisible(separadas);
    if (separadas && enderecadas) {
        enderecadas->close();
        enderecadas->open();
    }
    if (definicao.tituloLista)
        layout.element<report::Label>(e::kTituloLista).setText(separadas ? "Não Endereçadas" : "Etiquetas");
}

void Est03Eventos::ConfiguraLegendaProducaoBloqueada(report::CheckBox& caixa, report::Label& legenda) const {
    // 0 shows a checked box with the "com" legend, 1 hides and unchecks both and empties the
    // legend, and 2 shows the "somente" legend. Other values leave them as last set.
    switch (filtro_.producaoBloqueada) {
    case 0:
        caixa.setVisible(true);
        legenda.setVisible(true);
        caixa.setChecked(true);
        legenda.setText("Listar Caixas com produção \"Bloqueada\"");
        break;
    case 1:
        caixa.setVisible(false);
        legenda.setVisible(false);
        caixa.setChecked(false);
        legenda.setText("");
        break;
    case 2:
        caixa.setVisible(true);
        legenda.setVisible(true);
        caixa.setChecked(true);
        legenda.setText("Listar Caixas somente com produção \"Bloqueada\"");
        break;
    default:
        break;
    }
}

}  // namespace stockreport
