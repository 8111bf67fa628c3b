// The look-ups of the EST03 filter panel: exit checks and search buttons of the code boxes, the storage
// location and its company default, the cold-room address panel and the multi-select lists.
#include <memory>

#include "formkit/TF_PesquisaGlobal5.h"
#include "formkit/TF_PesquisaGlobal5Report.h"
#include "formkit/TF_PesquisaMultiplaSelecao5.h"
#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "stockreport/Est03CodeLookups.h"
#include "stockreport/Est03RefusedCodes.h"
#include "stockreport/TF_REstoqueGeral.h"
#include "stockreport/Connection.h"

namespace stockreport {

namespace {

using formkit::pgStyle;
using Lines = std::vector<std::string>;

std::string trimmed(const std::string& text) { return core::Trim(text); }

// A company code as the look-ups bind it.
int64_t companyCodeOf(const std::string& text) { return wholeCodeOf(text, "Empresa"); }

// The code box's text as a number, or a message that names the field; nothing of the panel has changed
// when it raises.
double numberOf(const widgets::Edit& editBox, const std::string& field) { return numberCodeOf(editBox.text(), field); }

// Whole-number counterpart of numberOf, for the boxes whose codes the look-ups compare as
// integers.
int64_t integerOf(const widgets::Edit& editBox, const std::string& field) { return wholeCodeOf(editBox.text(), field); }

// A null or empty variant becomes an empty string, so captions and boxes never receive a converted
// null.
std::string textOf(const core::Variant& value) { return value.isNullOrEmpty() ? std::string() : value.toString(); }

// Opens the shared single-choice search dialog and returns the chosen value; callers treat a null
// or empty result as a cancel. op is passed through unchanged as the dialog's fourth argument.
core::Variant search(const std::string& sql, int op, const formkit::ParametrosSql& parameters = {}) {
    if (!formkit::F_PesquisaGlobal5)
        throw core::Exception("The search dialog is not available");
    return formkit::F_PesquisaGlobal5->Open(sql, 1, 2, op, pgStyle::pgWordSearch, "", parameters);
}

// Writes the statement and its parameters into the report dialog's shared parametrosPesquisa
// before opening it, so they stay set on that dialog afterwards. Callers take the first returned
// line as the chosen code, and treat no result or an empty list as nothing chosen.
std::optional<Lines> gridSearch(const std::string& sql, const formkit::ParametrosSql& parameters) {
    if (!formkit::F_PesquisaGlobal5Report)
        throw core::Exception("The search dialog is not available");
    formkit::F_PesquisaGlobal5Report->parametrosPesquisa.Sql = sql;
    formkit::F_PesquisaGlobal5Report->parametrosPesquisa.ParametrosSql = parameters;
    return formkit::F_PesquisaGlobal5Report->Open();
}

// Only companies for which the permission function returns 1 are listed.
const char* const sqlCompanies =
    "select codigo_empresa \"Código Empresa\", razao_social \"Razão Social\"\n"
    "  from kirvo_fis.empresa\n"
    " where kirvo.permissao_empresa(empresa.codigo_empresa) = 1";

// The added '0' row lets the user pick "all lines" from the list; edLinhaExit maps code "0" to
// "<Todas>".
const char* const sqlLines =
    "/*PRG# 8303*/\n"
    "select * from (select codigo_linha \"Código\", descricao \"Linha\" from kirvo_ven.linha\n"
    "               union all\n"
    "               select '0', ' <Todas>' from dual)\n"
    " order by \"Linha\"";

// Two added rows carry the sentinels that edCamaraExit understands: 0 for every chamber and -1 for
// stock without a chamber.
const char* const sqlChambers =
    "/*PRG# 8303*/\n"
    "select * from (select codigo_camara \"Código\", descricao||' - '||codigo_camara \"Câmara\",\n"
    "                      numero_camara \"Número Câmara\"\n"
    "                 from kirvo_mat.camara\n"
    "               union all\n"
    "               select 0, '  <Todas>', 0 from dual\n"
    "               union all\n"
    "               select -1, ' <Sem Câmara>', 0 from dual)\n"
    " order by \"Câmara\"";

// decode turns a bound company of 0 into a match on every company, still limited by the permission
// function; the 0 and -1 rows match the sentinels of edContratoExit.
const char* const sqlContracts =
    "/*PRG# 8303*/\n"
    "select * from (select id_ordem_venda \"Id\", substr(descricao,1,55) \"Ordem venda\",\n"
    "                      numero_referencia_cliente \"Número ref.\"\n"
    "                 from kirvo_ven.ordem_venda\n"
    "                where codigo_empresa = decode(:codigo_empresa,0,codigo_empresa,:codigo_empresa)\n"
    "                  and kirvo.permissao_empresa(codigo_empresa) = 1\n"
    "               union all\n"
    "               select 0, '  <Todos>', ' ' from dual\n"
    "               union all\n"
    "               select -1, ' <Sem Contrato>', ' ' from dual)\n"
    " order by \"Ordem venda\"";

const char* const sqlConservationTypes =
    "select id_tipo_conservacao \"Código\", descricao \"Descrição\"\n"
    "  from kirvo_ven.tipo_conservacao\n"
    " order by id_tipo_conservacao";

// A line of '0' or a conservation type of 0 switches that filter off through decode; union, unlike
// union all, also drops duplicate rows.
const char* const sqlProducts =
    "select * from (select p.codigo_produto \"Código Produto\", p.descricao \"Descrição\"\n"
    "                 from kirvo_ven.produto p, kirvo_ven.linha l\n"
    "                where l.sequencial_linha = p.sequencial_linha\n"
    "                  and l.codigo_linha = decode(:codigo_linha,'0',l.codigo_linha,:codigo_linha)\n"
    "                  and p.id_tipo_conservacao = decode(:id_tipo_conservacao,0,p.id_tipo_conservacao,"
    ":id_tipo_conservacao)\n"
    "               union\n"
    "               select '0', '<Todos>' from dual)\n"
    " order by \"Código Produto\"";

const char* const sqlMix =
    "select pm.id_produto_mix \"Código\", pm.descricao \"Descrição\"\n"
    "  from kirvo_ven.produto_mix pm\n"
    " order by pm.id_produto_mix asc";

// The search code returned is e.busca; a storage location or chamber of 0 matches any, and only
// storage locations of permitted companies are searched.
const char* const sqlAddresses =
    "select e.busca \"Código\", e.descricao \"Descrição\", e.ATIVO\n"
    "  from kirvo_mat.camara c\n"
    " inner join kirvo_mat.endereco_almoxarifado e on c.id_camara = e.id_camara\n"
    " where e.codigo_almoxarifado = decode(:codigo_almoxarifado,0,e.codigo_almoxarifado,:codigo_almoxarifado)\n"
    "   and c.codigo_camara = decode(:codigo_camara,0,c.codigo_camara,:codigo_camara)\n"
    "   and e.codigo_almoxarifado in (select a.codigo_almoxarifado from kirvo_mat.almoxarifado a\n"
    "                                  where kirvo.permissao_empresa(a.codigo_empresa) = 1)\n"
    " order by e.descricao";

// The company is compared exactly, with no 0 wildcard, so btnLoteAbateClick resolves "all
// companies" to the current company before binding it.
const char* const sqlLots =
    "select lo.numero_lote \"Número Lote\", lo.data \"Data Abate\", lo.sequencia \"Sequência\"\n"
    "  from kirvo_pec.lote_abate lo, kirvo_pec.ordem_compra_gado oc\n"
    " where lo.id_ordem_compra_gado = oc.id_ordem_compra_gado\n"
    "   and oc.codigo_empresa = :codigo_empresa\n"
    " order by lo.data desc";

const char* const sqlMovementKinds =
    "SELECT E.CODIGO_ESPECIE \"Espécie\", E.DESCRICAO \"Descrição\"\n"
    "  FROM KIRVO_MAT.ESPECIE E\n"
    " ORDER BY E.CODIGO_ESPECIE";

// Appends the lines in order, so each vector element becomes one line of the statement text.
void setSqlLines(sql::Query& query, const Lines& lines) {
    for (const std::string& line : lines)
        query.addLine(line);
}

}  // namespace

// Company.

void TF_REstoqueGeral::btn_empresaClick(QObject& sender) {
    const core::Variant code = search(sqlCompanies, 1);
    if (code.isNullOrEmpty())
        return;
    edt_empresa->setText(textOf(code));
    // Runs the chosen code through the same checks as typing it; a refused code raises EAbort from
    // here too.
    edt_empresaExit(sender);
}

void TF_REstoqueGeral::edt_empresaExit(QObject&) {
    if (edt_empresa->text().empty())
        edt_empresa->setText("0");
    // "0" means all companies, yet the lot panel is set up for the session's current company,
    // since lots are always read for one company.
    if (edt_empresa->text() == "0") {
        Label4->setCaption("<Todas>");
        ConfiguraPainelLote(hostdb::EmpresaAtual(Data_Base).toDouble());
    } else {
        const int64_t code = companyCodeOf(edt_empresa->text());
        // An unknown company, or one the user may not see, is refused before anything is looked up for it:
        // the box goes back to the company it held.
        const core::Variant name = permittedCompanyName(code);
        if (name.isNullOrEmpty()) {
            widgets::messageDlg(refusedCompanyMessage, widgets::MessageKind::Warning, widgets::mbOK);
            // The box falls back to the last accepted company text, not to "0".
            edt_empresa->setText(acceptedCompany_);
            setActiveControl(edt_empresa);
            throw core::EAbort();
        }
        Label4->setCaption(textOf(name));
        ConfiguraPainelLote(static_cast<double>(code));
    }
    // Reached only on success, so acceptedCompany_ always holds the text of the last company that
    // passed; every accepted exit also overwrites the storage location box with that company's
    // default.
    acceptedCompany_ = edt_empresa->text();
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
}

// Storage location.

void TF_REstoqueGeral::Edt_AlmoxarifadoExit(QObject&) {
    if (Edt_Almoxarifado->text().empty())
        Edt_Almoxarifado->setText("0");
    // A refused storage location keeps focus in the box by aborting the exit.
    if (!PesquisaAlmoxarifado(companyCodeOf(edt_empresa->text()), Edt_Almoxarifado->text(), false))
        throw core::EAbort();
}

void TF_REstoqueGeral::b_almoxarifadoClick(QObject&) {
    // The boolean result is dropped because PesquisaAlmoxarifado has already warned and set focus
    // on refusal.
    PesquisaAlmoxarifado(companyCodeOf(edt_empresa->text()), Edt_Almoxarifado->text(), true);
}

bool TF_REstoqueGeral::PesquisaAlmoxarifado(int64_t company, std::string code, bool openLookup) {
    // Without a look-up, a "0" (spaces ignored) is accepted as typed and the box text is left
    // untouched.
    if (trimmed(code) == "0" && !openLookup) {
        lbl_AlmoxarifadoDescricao->setCaption("<Todos>");
        return true;
    }
    if (openLookup) {
        const std::optional<Lines> chosen =
            gridSearch(warehouseListSql(), {{"codigo_empresa", core::Variant(static_cast<double>(company))}});
        code = chosen && !chosen->empty() ? chosen->front() : "0";
    }
    if (trimmed(code) == "0") {
        lbl_AlmoxarifadoDescricao->setCaption("<Todos>");
        Edt_Almoxarifado->setText("0");
        return true;
    }
    // Called only for its raising on a non-whole code; the result is discarded.
    wholeCodeOf(code, "Almoxarifado");  // refused before the look-up
    if (const std::optional<FoundCode> found = findWarehouse(company, code)) {
        lbl_AlmoxarifadoDescricao->setCaption(found->description);
        // The box is rewritten with the code the look-up returned.
        Edt_Almoxarifado->setText(found->code);
        return true;
    }
    widgets::messageBox(refusedWarehouseMessage, refusedWarehouseTitle, widgets::MessageKind::Warning, widgets::mbOK);
    setActiveControl(Edt_Almoxarifado);
    // On refusal the box keeps the refused text and the caption is emptied.
    lbl_AlmoxarifadoDescricao->setCaption("");
    return false;
}

// The default comes from the company's parameters row; "0" reads the row of the current company,
// while the check below still receives companyCode, which is 0 in that case.
void TF_REstoqueGeral::CarregaAlmoxarifadoPadrao(const std::string& company) {
    const int64_t companyCode = companyCodeOf(company);
    sql::Query query(Data_Base);
    setSqlLines(query, {" SELECT p.almoxarifado_padrao ", "   FROM kirvo_ven.parametros p ",
                        "  WHERE p.codigo_empresa = :codigo_empresa "});
    // Compared untrimmed, so only exactly "0" selects the current company.
    if (company == "0")
        query.paramByName("codigo_empresa").setAsFloat(hostdb::EmpresaAtual(Data_Base).toDouble());
    else
        query.paramByName("codigo_empresa").setAsString(company);
    query.open();
    // With no parameters row the default is "0", meaning all storage locations.
    std::string fallback = "0";
    if (!query.isEmpty())
        fallback = core::IntToStr(query.fieldByName("almoxarifado_padrao").asInteger());
    query.close();
    Edt_Almoxarifado->setText(fallback);
    // The result is ignored; a refused default leaves its code in the box with an empty caption
    // after the warning.
    PesquisaAlmoxarifado(companyCode, fallback, false);
}

// Product line, cold room, contract, conservation type.

void TF_REstoqueGeral::b_LinhaClick(QObject& sender) {
    setActiveControl(edLinha);
    const core::Variant code = search(sqlLines, 1);
    if (code.isNullOrEmpty())
        return;
    edLinha->setText(textOf(code));
    edLinhaExit(sender);
}

void TF_REstoqueGeral::edLinhaExit(QObject&) {
    if (edLinha->text().empty())
        edLinha->setText("0");
    if (edLinha->text() == "0") {
        lblLinha->setCaption("<Todas>");
        return;
    }
    // The line's description is read by its code; a null or empty description counts as an unknown
    // line.
    const core::Variant descriptionLabel = hostdb::BuscaValor("KIRVO_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", "",
                                                              core::Variant(edLinha->text()), Data_Base);
    if (!descriptionLabel.isNullOrEmpty()) {
        lblLinha->setCaption(textOf(descriptionLabel));
        return;
    }
    // The run needs the line's key: a code that has none is refused as an unknown product is.
    widgets::messageDlg(refusedLineMessage, widgets::MessageKind::Warning, widgets::mbOK);
    // Unlike the company box, a refused line resets to "0" rather than to the previous value.
    edLinha->setText("0");
    lblLinha->setCaption("<Todas>");
    setActiveControl(edLinha);
    throw core::EAbort();
}

void TF_REstoqueGeral::b_CamaraClick(QObject& sender) {
    setActiveControl(edCamara);
    const core::Variant code = search(sqlChambers, 1);
    if (code.isNullOrEmpty())
        return;
    edCamara->setText(textOf(code));
    edCamaraExit(sender);
}

void TF_REstoqueGeral::edCamaraExit(QObject&) {
    // A lone "-" counts as empty so the integer conversion does not see it while the user is
    // typing -1.
    if (edCamara->text().empty() || edCamara->text() == "-")
        edCamara->setText("0");
    const int64_t code = integerOf(*edCamara, "Câmara");
    if (code == -1)
        lblCamara->setCaption("<Sem Câmara>");
    else if (code == 0)
        lblCamara->setCaption("<Todas>");
    else
        lblCamara->setCaption(textOf(roomName(code)));
    // The address panel is refreshed for the new chamber only while cmbQuebra is on index 14, the
    // same index cmbQuebraChange uses to show it.
    if (cmbQuebra->itemIndex() == 14)
        ConfiguraPainelCamaraEndereco(true);
}

void TF_REstoqueGeral::b_ContratoClick(QObject& sender) {
    setActiveControl(edContrato);
    // The contract search is bound to the company box; a company of 0 lists contracts of all
    // permitted companies.
    const core::Variant code = search(
        sqlContracts, 1, {{"codigo_empresa", core::Variant(static_cast<double>(companyCodeOf(edt_empresa->text())))}});
    if (code.isNullOrEmpty())
        return;
    edContrato->setText(textOf(code));
    edContratoExit(sender);
}

void TF_REstoqueGeral::edContratoExit(QObject&) {
    if (edContrato->text().empty() || edContrato->text() == "-")
        edContrato->setText("0");
    const int64_t code = integerOf(*edContrato, "Contrato");
    // The caption keeps the leading space of the matching row in sqlContracts.
    if (code == -1)
        lblContrato->setCaption(" <Sem Contrato>");
    else if (code == 0)
        lblContrato->setCaption("<Todos>");
    else
        lblContrato->setCaption(textOf(contractName(code)));
}

void TF_REstoqueGeral::btnConservacaoClick(QObject& sender) {
    setActiveControl(edtConservacao);
    const core::Variant code = search(sqlConservationTypes, 3);
    if (code.isNullOrEmpty())
        return;
    edtConservacao->setText(textOf(code));
    edtConservacaoExit(sender);
}

void TF_REstoqueGeral::edtConservacaoExit(QObject&) {
    if (edtConservacao->text().empty())
        edtConservacao->setText("0");
    const int64_t code = integerOf(*edtConservacao, "Tipo Conservação");
    if (code == 0)
        txtConservacao->setCaption("<Todos>");
    else
        txtConservacao->setCaption(textOf(conservationName(code)));
}

// Product and product mix.

void TF_REstoqueGeral::SpeedButton1Click(QObject& sender) {
    // An empty line box is bound as '0' (every line); the conservation box is parsed first and may
    // raise before the dialog opens.
    const core::Variant code =
        search(sqlProducts, 1,
               {{"codigo_linha", core::Variant(edLinha->text().empty() ? std::string("0") : edLinha->text())},
                {"id_tipo_conservacao", core::Variant(numberOf(*edtConservacao, "Tipo Conservação"))}});
    if (code.isNullOrEmpty())
        return;
    EdtProduto->setText(textOf(code));
    EdtProdutoExit(sender);
}

void TF_REstoqueGeral::EdtProdutoExit(QObject&) {
    if (EdtProduto->text().empty())
        EdtProduto->setText("0");
    // lookedUpProduct_ is cleared both for "all" and on refusal, so it is set only while a found
    // product is shown.
    if (EdtProduto->text() == "0") {
        Label8->setCaption("<Todos>");
        lookedUpProduct_ = {};
        return;
    }
    const double code = numberOf(*EdtProduto, "Código Produto");
    // The conservation box takes part in the product check, so a malformed conservation code
    // raises here.
    const double conservation = numberOf(*edtConservacao, "Tipo Conservação");
    if (const std::optional<FoundCode> found = findProduct(edLinha->text(), conservation, code)) {
        Label8->setCaption(found->description);
        // Holds the typed text, the code the look-up returned and the parsed numeric code.
        lookedUpProduct_ = {EdtProduto->text(), found->code, code};
        return;
    }
    lookedUpProduct_ = {};
    widgets::messageDlg(refusedProductMessage, widgets::MessageKind::Warning, widgets::mbOK);
    EdtProduto->setText("0");
    setActiveControl(EdtProduto);
    throw core::EAbort();
}

void TF_REstoqueGeral::btnMixProdutoClick(QObject& sender) {
    const core::Variant code = search(sqlMix, 1);
    if (code.isNullOrEmpty())
        return;
    edtMixProduto->setText(textOf(code));
    edtMixProdutoExit(sender);
}

void TF_REstoqueGeral::edtMixProdutoExit(QObject&) {
    // The mix box is checked only while its check box is ticked; otherwise the caption is left as
    // it is.
    if (!ckbMixProduto->isChecked())
        return;
    // Here an empty box means no mix, not "0".
    if (edtMixProduto->text().empty()) {
        txtMixProduto->setCaption("");
        return;
    }
    const core::Variant descriptionLabel = mixName(numberOf(*edtMixProduto, "Mix de Produto"));
    if (!descriptionLabel.isNullOrEmpty()) {
        txtMixProduto->setCaption(textOf(descriptionLabel));
        return;
    }
    widgets::messageDlg(refusedMixMessage, widgets::MessageKind::Warning, widgets::mbOK);
    edtMixProduto->setText("");
    txtMixProduto->setCaption("");
    setActiveControl(edtMixProduto);
    throw core::EAbort();
}

// Storage address and the cold-room address panel.

void TF_REstoqueGeral::Edt_EnderecoExit(QObject&) {
    const int64_t code = integerOrZero(Edt_Endereco->text());
    // A code of 0 resets the box to "0" and means every address, without a look-up.
    if (code == 0) {
        Edt_Endereco->setText("0");
        Lbl_Endereco->setCaption("<Todos>");
        return;
    }
    // The address must belong to the chamber and storage location currently in their boxes.
    if (const std::optional<FoundCode> found =
            findAddress(integerOrZero(edCamara->text()), integerOrZero(Edt_Almoxarifado->text()), code)) {
        // V_Id_EnderecoAlmoxarifado takes the code the look-up returned, not the typed search
        // code.
        V_Id_EnderecoAlmoxarifado = found->code;
        Lbl_Endereco->setCaption(found->description);
        return;
    }
    widgets::messageDlg(refusedAddressMessage, widgets::MessageKind::Warning, widgets::mbOK);
    V_Id_EnderecoAlmoxarifado = std::string("0");  // a char* assignment here draws a false GCC 12 -Wrestrict
    Lbl_Endereco->setCaption("");
    setActiveControl(Edt_Endereco);
    throw core::EAbort();
}

void TF_REstoqueGeral::SpB_EnderecoClick(QObject& sender) {
    setActiveControl(Edt_Endereco);
    // The grid is filtered by the storage location and chamber boxes, 0 in either meaning any.
    const std::optional<Lines> chosen = gridSearch(
        sqlAddresses,
        {{"codigo_almoxarifado", core::Variant(static_cast<double>(integerOrZero(Edt_Almoxarifado->text())))},
         {"codigo_camara", core::Variant(static_cast<double>(integerOrZero(edCamara->text())))}});
    if (!chosen || chosen->empty())
        return;
    Edt_Endereco->setText(chosen->front());
    Edt_EnderecoExit(sender);
}

void TF_REstoqueGeral::cmbQuebraChange(QObject&) { ConfiguraPainelCamaraEndereco(cmbQuebra->itemIndex() == 14); }

// Showing sets the height before making the panel visible. A chamber with an address structure
// gets the structured panel and the single address reset to all; otherwise the single-address
// panel is shown, the structure boxes are emptied, and the address is reset only if the chamber
// differs from the one last shown. Every call ends by re-running rgTipoRelatorioClick.
void TF_REstoqueGeral::ConfiguraPainelCamaraEndereco(bool show) {
    if (show)
        Pnl_CamaraEndereco->setFixedHeight(26);
    Pnl_CamaraEndereco->setVisible(show);
    if (show) {
        const double chamber = static_cast<double>(integerOrZero(edCamara->text()));
        if (CamaraPossuiEstruturaEndereco(chamber)) {
            Pnl_EstruturaEndereco->show();
            Pnl_Endereco->hide();
            Edt_Endereco->setText("0");
            Lbl_Endereco->setCaption("<Todos>");
        } else {
            if (V_CodigoCamara != edCamara->text()) {
                Edt_Endereco->setText("0");
                Lbl_Endereco->setCaption("<Todos>");
            }
            Pnl_Endereco->show();
            Pnl_EstruturaEndereco->hide();
            for (widgets::Edit* box : {Edt_CamaraRua, Edt_CamaraColuna, Edt_CamaraNivel, Edt_CamaraApto})
                box->setText("");
        }
        // V_CodigoCamara records the chamber for which the panel was last shown; hiding does not
        // change it.
        V_CodigoCamara = edCamara->text();
    } else {
        Edt_Endereco->setText("0");
        // With the box at "0" the exit handler takes its early return and cannot raise.
        Edt_EnderecoExit(*this);
    }
    rgTipoRelatorioClick(*this);
}

// True when the chamber's row has at least one position and size pair both filled; a chamber code
// with no such row, which includes a chamber without any pair, gives false.
bool TF_REstoqueGeral::CamaraPossuiEstruturaEndereco(double chamber) {
    sql::Query query(Data_Base);
    setSqlLines(query, {"select id_camara", "  from kirvo_mat.camara",
                        " where ((posicao_camara is not null and tamanho_camara is not null)or",
                        "        (posicao_rua    is not null and tamanho_rua    is not null)or",
                        "        (posicao_coluna is not null and tamanho_coluna is not null)or",
                        "        (posicao_nivel  is not null and tamanho_nivel  is not null)or",
                        "        (posicao_apto   is not null and tamanho_apto   is not null)", "       )",
                        "   and codigo_camara = :codigo_camara"});
    query.paramByName("codigo_camara").setAsFloat(chamber);
    query.open();
    return !query.isEmpty();
}

// Multi-select lists: the chosen values are appended to the memo, one a line.

namespace {

// A new dialog form is made on each call and released by the deleter, also when Open raises. A
// cancel leaves the memo untouched; chosen values are added after its existing lines, without
// removing repeats.
void appendSelection(widgets::Memo& memo, const std::string& sql, const formkit::ParametrosSql& parameters) {
    std::unique_ptr<formkit::TF_PesquisaMultiplaSelecao5, void (*)(formkit::TF_PesquisaMultiplaSelecao5*)> dialog(
        widgets::makeForm<formkit::TF_PesquisaMultiplaSelecao5>(std::string(Data_Base)),
        [](formkit::TF_PesquisaMultiplaSelecao5* form) { form->release(); });
    const std::optional<Lines> chosen =
        dialog->Open(sql, 1, 2, 3, formkit::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, "", parameters);
    if (!chosen)
        return;
    for (const std::string& value : *chosen)
        memo.addLine(value);
}

}  // namespace

void TF_REstoqueGeral::btnLoteAbateClick(QObject&) {
    setActiveControl(memoLoteAbate);
    const std::string company = trimmed(edt_empresa->text());
    // Empty or "0" is replaced by the current company because sqlLots has no wildcard for company
    // 0.
    const double code = company.empty() || company == "0" ? hostdb::EmpresaAtual(Data_Base).toDouble()
                                                          : static_cast<double>(companyCodeOf(edt_empresa->text()));
    appendSelection(*memoLoteAbate, sqlLots, {{"codigo_empresa", core::Variant(code)}});
}

void TF_REstoqueGeral::btnEspecieMovimentoClick(QObject&) {
    if (!btnEspecieMovimento->isEnabled())
        return;
    setActiveControl(edtEspecieMovimento);
    // Movement kinds need no parameters; the choices are appended to the box like the lot memo.
    appendSelection(*edtEspecieMovimento, sqlMovementKinds, {});
}

}  // namespace stockreport
