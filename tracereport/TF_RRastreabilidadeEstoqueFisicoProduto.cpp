#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

#include <optional>

#include "formkit/TF_PesquisaGlobal7Report.h"
#include "formkit/TNumEdit.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpeedButton.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Pesquisas.h"
#include "tracereport/Rotinas.h"

namespace tracereport {

TF_RRastreabilidadeEstoqueFisicoProduto* F_RRastreabilidadeEstoqueFisicoProduto = nullptr;

namespace {
// The trio's base name: the control's name without its three-letter prefix.
std::string baseDe(const QObject& controle) { return controle.objectName().toStdString().substr(3); }

std::string falhaPesquisa(const std::string& base) { return "Falha na pesquisa do Campo (" + base + ")."; }
}  // namespace

TF_RRastreabilidadeEstoqueFisicoProduto::TF_RRastreabilidadeEstoqueFisicoProduto(QWidget* owner)
    : formkit::TCF_Print_Form7(owner) {
    setName("F_RRastreabilidadeEstoqueFisicoProduto");
    setFormClass("TF_RRastreabilidadeEstoqueFisicoProduto");
    setCaption("R200 - Rastreabilidade - Estoque Físico Produto");

    criaFiltro();
    ligaEventos();
    edtEmpresa->setFocus();
}

void TF_RRastreabilidadeEstoqueFisicoProduto::B_VisualizaClick(QObject& Sender) {
    formkit::TCF_Print_Form7::B_VisualizaClick(Sender);
    if (!executaRelatorio)
        throw core::Exception("The R200 report run is not available in this build");
    R200Filtro filtro = Filtro();
    executaRelatorio(filtro, *this, &Sender == static_cast<QObject*>(B_Visualiza));
}

widgets::Edit& TF_RRastreabilidadeEstoqueFisicoProduto::caixa(const std::string& base) const {
    auto* edit = find<widgets::Edit>("edt" + base);
    if (!edit)
        throw core::Exception("R200: no box edt" + base);
    return *edit;
}

std::string TF_RRastreabilidadeEstoqueFisicoProduto::storedCode(const std::string& base) const {
    const auto found = storedCodes_.find(base);
    if (found == storedCodes_.end() || found->second.typed != core::Trim(caixa(base).text()))
        return {};
    return found->second.stored;
}

void TF_RRastreabilidadeEstoqueFisicoProduto::edtKeyDown(QObject& Sender, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_F3)
        return;
    const std::string base = baseDe(Sender);
    try {
        auto* botao = find<widgets::SpeedButton>("btn" + base);
        if (botao)
            botao->click();
    } catch (const core::EAbort&) {
        widgets::messageDlg(falhaPesquisa(base), widgets::MessageKind::Error, widgets::mbOK);
    } catch (const std::exception& e) {
        // The database's reason under the field's name.
        const std::string motivo = e.what();
        widgets::messageDlg(falhaPesquisa(base) + (motivo.empty() ? "" : "\n" + motivo), widgets::MessageKind::Error,
                            widgets::mbOK);
    } catch (...) {
        widgets::messageDlg(falhaPesquisa(base), widgets::MessageKind::Error, widgets::mbOK);
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::btnClick(QObject& Sender) {
    auto& botao = static_cast<widgets::SpeedButton&>(static_cast<QWidget&>(Sender));
    AbrePesquisa(botao, R200Pesquisas::pesquisa(baseDe(Sender), Filtro()));
}

void TF_RRastreabilidadeEstoqueFisicoProduto::AbrePesquisa(widgets::SpeedButton& botao,
                                                           const std::optional<ComandoR200>& pesquisa) {
    if (!pesquisa || pesquisa->sql.empty() || !botao.isEnabled())
        return;
    widgets::Edit& edit = caixa(baseDe(botao));
    setActiveControl(&edit);
    if (!formkit::F_PesquisaGlobal7Report)
        throw core::Exception("The grid search dialog F_PesquisaGlobal7Report does not exist");
    formkit::TF_PesquisaGlobal7Report& dialogo = *formkit::F_PesquisaGlobal7Report;
    dialogo.parametrosPesquisa.Sql = pesquisa->sql;
    dialogo.parametrosPesquisa.ParametrosSql = pesquisa->parametros;
    // A search that fails reaches the caller: F3 names the field, a click the application's handler.
    const auto escolha = dialogo.Open(true);
    if (!escolha || escolha->empty())
        return;
    edit.setText(escolha->front());
    edtExit(edit);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::edtExit(QObject& Sender) {
    const std::string base = baseDe(Sender);
    widgets::Edit& edit = caixa(base);
    if (const auto consulta = R200Pesquisas::consulta(base, Filtro()))
        ValidaCampo(edit, *consulta);
    if (&edit == static_cast<widgets::Edit*>(edtEmpresa))
        CarregaAlmoxarifadoPadrao(edtEmpresa->Value());
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ValidaCampo(widgets::Edit& caixa, const ComandoR200& consulta) {
    const std::string base = baseDe(caixa);
    auto* descricao = find<widgets::Label>("txt" + base);
    const std::string texto = core::Trim(caixa.text());
    storedCodes_.erase(base);
    if (texto.empty() || texto == "0") {
        // The second-to-last letter of the base decides, as the screen always did.
        descricao->setCaption(base.size() >= 2 && base[base.size() - 2] == 'a' ? "<Todas>" : "<Todos>");
        caixa.tag = 0;
        widgets::Application::instance().processMessages();
        return;
    }

    sql::Query query(DBXConnection);
    query.setSqlText(consulta.sql);
    for (const formkit::ParametroSql& parametro : consulta.parametros)
        query.paramByName(parametro.nome).setValue(parametro.valor);
    int64_t codigo = 0;
    if (&caixa == edtEtiqueta) {
        // A label number is looked up as typed: long numbers and leading zeros stay as they are.
        query.paramByName("CHAVE").setAsString(texto);
        if (!core::TryStrToInt(texto, codigo) || codigo < INT32_MIN || codigo > INT32_MAX)
            codigo = 0;
    } else {
        codigo = core::StrToInt(texto);
        if (codigo < INT32_MIN || codigo > INT32_MAX)
            throw core::EConvertError("'" + texto + "' is not a valid integer value");
        query.paramByName("CHAVE").setAsInteger(codigo);
    }
    query.open();
    if (query.isEmpty()) {
        widgets::messageDlg("ATENÇÃO! " + base + " não localizada" + ".Por favor verifique.",
                            widgets::MessageKind::Warning, widgets::mbOK);
        descricao->setCaption("");
        caixa.tag = 0;
        throw core::EAbort();
    }
    descricao->setCaption(query.fieldByName("DESCRICAO").asString());
    const sql::Field* sequencial = query.findField("SEQUENCIAL");
    caixa.tag = sequencial ? sequencial->asInteger() : codigo;
    if (const sql::Field* guardado = query.findField("CODIGO"))
        storedCodes_[base] = {texto, guardado->asString(), static_cast<double>(codigo)};
    widgets::Application::instance().processMessages();
}

void TF_RRastreabilidadeEstoqueFisicoProduto::CarregaAlmoxarifadoPadrao(double empresa) {
    double almoxarifado = 0;
    {
        sql::Query query(DBXConnection);
        query.setSqlText(R200Pesquisas::almoxarifadoPadrao());
        query.paramByName("CODIGO_EMPRESA").setAsFloat(empresa != 0 ? empresa : EmpresaAtual().toDouble());
        query.open();
        if (!query.isEmpty() && !query.fieldByName("ALMOXARIFADO_PADRAO").isNull())
            almoxarifado = query.fieldByName("ALMOXARIFADO_PADRAO").asFloat();
        query.close();
    }
    edtAlmoxarifado->SetValue(almoxarifado);
    edtExit(*edtAlmoxarifado);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setDiasEstoqueFim(double dias) { edtDiasEstoqueFim->SetValue(dias); }

void TF_RRastreabilidadeEstoqueFisicoProduto::setDataBase(core::TDateTime valor) { edtDataBase->setValue(valor); }

void TF_RRastreabilidadeEstoqueFisicoProduto::setDataProducaoIni(core::TDateTime valor) {
    edtDataProducaoIni->setValue(valor);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setDataProducaoFim(core::TDateTime valor) {
    edtDataProducaoFim->setValue(valor);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setDataAbateIni(core::TDateTime valor) {
    edtDataAbateIni->setValue(valor);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setDataAbateFim(core::TDateTime valor) {
    edtDataAbateFim->setValue(valor);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::focusControl(const std::string& name) {
    QWidget* controle = findControl(name);
    if (controle && controle->isVisible() && controle->isEnabled())
        setActiveControl(controle);
}

}  // namespace tracereport
