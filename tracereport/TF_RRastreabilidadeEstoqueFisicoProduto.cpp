#include "tracereport/TF_RRastreabilidadeEstoqueFisicoProduto.h"

#include <QApplication>
#include <QLayout>
#include <QStyle>
#include <optional>

#include "formkit/TF_PesquisaGlobal7Report.h"
#include "formkit/TNumEdit.h"
#include "formkit/ToolBarStrip.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/sql/Query.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "tracereport/Conexao.h"
#include "tracereport/R200Pesquisas.h"
#include "tracereport/Rotinas.h"

namespace tracereport {

TF_RRastreabilidadeEstoqueFisicoProduto* F_RRastreabilidadeEstoqueFisicoProduto = nullptr;

namespace {

constexpr int larguraPainel = 597;
constexpr int alturaPainel = 665 - formkit::ToolBarStrip::alturaStrip;
constexpr int xRotulo = 10;
constexpr int xCaixa = 140;
constexpr int larguraCaixa = 70;
constexpr int larguraEtiqueta = 90;
constexpr int altura = 21;
constexpr int xBotao = xCaixa + larguraCaixa + 2;
constexpr int xDescricao = xBotao + 21 + 4;
constexpr int larguraData = 100;

// The trio's base name: the control's name without its three-letter prefix.
std::string baseDe(const QObject& controle) { return controle.objectName().toStdString().substr(3); }

widgets::Label* rotulo(QWidget* pai, const std::string& texto, int x, int y, int largura = xCaixa - xRotulo - 4) {
    auto* label = new widgets::Label(pai, "", texto);
    label->setGeometry(x, y + 3, largura, altura - 4);
    return label;
}

formkit::TNumEdit* caixaNumerica(QWidget* pai, const std::string& nome, int x, int y, double valor) {
    auto* caixa = new formkit::TNumEdit(pai, nome);
    caixa->SetDecimals(0);
    caixa->SetShowSeparator(false);
    caixa->SetAlignment(formkit::TAlignment::taRightJustify);
    caixa->SetValue(valor);
    caixa->setGeometry(x, y, larguraCaixa, altura);
    return caixa;
}

widgets::DateEdit* caixaData(QWidget* pai, const std::string& nome, int x, int y) {
    auto* data = new widgets::DateEdit(pai, nome, false);
    data->setGeometry(x, y, larguraData, altura);
    data->setEnabled(false);
    return data;
}

widgets::CheckBox* caixaMarcar(QWidget* pai, const std::string& nome, const std::string& texto, int x, int y,
                               int largura) {
    auto* caixa = new widgets::CheckBox(pai, nome, texto);
    caixa->setGeometry(x, y, largura, altura);
    return caixa;
}

// An editor holding no whole date reads as empty, as the run's checks expect.
std::optional<core::TDateTime> dataDe(const widgets::DateEdit& editor) {
    if (editor.isEmpty())
        return std::nullopt;
    try {
        const core::TDateTime valor = editor.value();
        return valor > 0 ? std::optional<core::TDateTime>(valor) : std::nullopt;
    } catch (const core::EConvertError&) {
        return std::nullopt;
    }
}

std::string falhaPesquisa(const std::string& base) { return "Falha na pesquisa do Campo (" + base + ")."; }

R200Codigo codigoDe(const formkit::TNumEdit& caixa, const widgets::Label& descricao) {
    return {caixa.text(), caixa.Value(), descricao.caption(), static_cast<int>(caixa.tag), ""};
}

}  // namespace

TF_RRastreabilidadeEstoqueFisicoProduto::TF_RRastreabilidadeEstoqueFisicoProduto(QWidget* owner)
    : formkit::TCF_Print_Form7(owner) {
    setName("F_RRastreabilidadeEstoqueFisicoProduto");
    setFormClass("TF_RRastreabilidadeEstoqueFisicoProduto");
    setCaption("R200 - Rastreabilidade - Estoque Físico Produto");

    pnlFiltro = new widgets::Panel(this, "pnlFiltro");
    pnlFiltro->setBevel(false);
    pnlFiltro->setFixedSize(larguraPainel, alturaPainel);
    barra().conteudo().addWidget(pnlFiltro, 1);
    QWidget* p = pnlFiltro;

    constexpr int passo = 24;
    int y = 8;
    // The lookup button and the bold navy description right of a code box; then the next row.
    const auto botaoEDescricao = [&](const std::string& base, const std::string& descricao, widgets::SpeedButton*& btn,
                                     widgets::Label*& txt, int deslocamento = 0) {
        btn = new widgets::SpeedButton(p, "btn" + base);
        btn->setGlyph(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
        btn->setAutoRaise(true);
        btn->setGeometry(xBotao + deslocamento, y, 21, 21);
        txt = new widgets::Label(p, "txt" + base, descricao);
        txt->setBold(true);
        txt->setFontColor(widgets::clNavy());
        txt->setGeometry(xDescricao + deslocamento, y + 3, larguraPainel - xDescricao - deslocamento - 8, altura - 4);
        y += passo;
    };
    // A code trio: caption, numeric box, lookup button and description.
    const auto trio = [&](const std::string& base, const std::string& legenda, const std::string& descricao,
                          formkit::TNumEdit*& edt, widgets::SpeedButton*& btn, widgets::Label*& txt) {
        if (!legenda.empty())
            rotulo(p, legenda, xRotulo, y);
        edt = caixaNumerica(p, "edt" + base, xCaixa, y, 0);
        botaoEDescricao(base, descricao, btn, txt);
    };

    trio("Empresa", "Empresa", "<Todas>", edtEmpresa, btnEmpresa, txtEmpresa);
    trio("Almoxarifado", "Almoxarifado", "<Todos>", edtAlmoxarifado, btnAlmoxarifado, txtAlmoxarifado);
    trio("LinhaProduto", "Linha de Produto", "<Todas>", edtLinhaProduto, btnLinhaProduto, txtLinhaProduto);
    trio("Camara", "Câmara", "<Todas>", edtCamara, btnCamara, txtCamara);
    trio("Contrato", "Contrato", "<Todos>", edtContrato, btnContrato, txtContrato);
    trio("Conservacao", "Tipo Conservação", "<Todos>", edtConservacao, btnConservacao, txtConservacao);
    trio("Produto", "Código Produto", "<Todos>", edtProduto, btnProduto, txtProduto);
    ckbMixProduto = caixaMarcar(p, "ckbMixProduto", "Mix de Produto", xRotulo, y, xCaixa - xRotulo - 4);
    trio("MixProduto", "", "", edtMixProduto, btnMixProduto, txtMixProduto);
    btnMixProduto->setEnabled(false);
    txtMixProduto->setVisible(false);
    trio("Pallet", "Pallet", "<Todas>", edtPallet, btnPallet, txtPallet);
    rotulo(p, "Etiqueta", xRotulo, y);
    edtEtiqueta = new widgets::Edit(p, "edtEtiqueta");
    edtEtiqueta->setText("0");
    // Wide enough for a whole nine-digit label number; its button and description move along.
    edtEtiqueta->setGeometry(xCaixa, y, larguraEtiqueta, altura);
    botaoEDescricao("Etiqueta", "<Todas>", btnEtiqueta, txtEtiqueta, larguraEtiqueta - larguraCaixa);

    rotulo(p, "SIF (Embalagem)", xRotulo, y);
    edtSIF = new widgets::Memo(p, "edtSIF");
    edtSIF->setGeometry(xCaixa, y, 71, 58);
    edtSIF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    y += 64;

    rotulo(p, "Tipo Produto", xRotulo, y);
    ckbTendal = caixaMarcar(p, "ckbTendal", "Tendal", xCaixa, y, 80);
    ckbDesossa = caixaMarcar(p, "ckbDesossa", "Desossa", xCaixa + 90, y, 80);
    ckbMiudos = caixaMarcar(p, "ckbMiudos", "Miúdos", xCaixa + 180, y, 80);
    ckbSubProduto = caixaMarcar(p, "ckbSubProduto", "Sub-Produto", xCaixa + 270, y, 100);
    for (widgets::CheckBox* tipo : {ckbTendal, ckbDesossa, ckbMiudos, ckbSubProduto})
        tipo->setChecked(true);
    y += passo;

    ckbDataBase = caixaMarcar(p, "ckbDataBase", "        Data Base", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataBase = caixaData(p, "edtDataBase", xCaixa, y);
    // Date and time, the time hidden: the "now" a run writes in keeps its time for the next run.
    edtDataBase->setKeepsHiddenTime(true);
    y += passo;
    ckbDataAbate = caixaMarcar(p, "ckbDataAbate", "       Data Abate", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataAbateIni = caixaData(p, "edtDataAbateIni", xCaixa, y);
    rotulo(p, "a", xCaixa + larguraData + 5, y, 10);
    edtDataAbateFim = caixaData(p, "edtDataAbateFim", xCaixa + larguraData + 18, y);
    y += passo;
    ckbDataProducao = caixaMarcar(p, "ckbDataProducao", "Data Produção", xRotulo, y, xCaixa - xRotulo - 4);
    edtDataProducaoIni = caixaData(p, "edtDataProducaoIni", xCaixa, y);
    rotulo(p, "a", xCaixa + larguraData + 5, y, 10);
    edtDataProducaoFim = caixaData(p, "edtDataProducaoFim", xCaixa + larguraData + 18, y);
    y += passo;

    rotulo(p, "Dias Estoque", xRotulo, y);
    edtDiasEstoqueIni = caixaNumerica(p, "edtDiasEstoqueIni", xCaixa, y, 0);
    rotulo(p, "à", xCaixa + larguraCaixa + 5, y, 10);
    edtDiasEstoqueFim = caixaNumerica(p, "edtDiasEstoqueFim", xCaixa + larguraCaixa + 18, y, 9999);
    y += passo;

    trio("Destino", "Destino", "<Todos>", edtDestino, btnDestino, txtDestino);
    trio("OrdemProducao", "Ordem de Produção", "<Todos>", edtOrdemProducao, btnOrdemProducao, txtOrdemProducao);
    trio("OrdemVenda", "Ordem de Venda", "<Todos>", edtOrdemVenda, btnOrdemVenda, txtOrdemVenda);
    y += 2;

    ckbListarSomenteCaixasDisponivel =
        caixaMarcar(p, "ckbListarSomenteCaixasDisponivel", "Listar Somente Caixas em Câmaras Disponíveis para Venda",
                    xRotulo, y, larguraPainel - 2 * xRotulo);
    y += 22;
    ckbListarCaixaProducaoBloqueda =
        caixaMarcar(p, "ckbListarCaixaProducaoBloqueda", "Listar Caixas com Produção \"Bloqueada\"", xRotulo, y,
                    larguraPainel - 2 * xRotulo);
    y += 22;

    rotulo(p, "Opção", xRotulo, y + 2);
    rgOpcaoRelatorio = new widgets::RadioGroup(p, "rgOpcaoRelatorio");
    rgOpcaoRelatorio->setFlat(true);
    rgOpcaoRelatorio->layout()->setContentsMargins(4, 0, 4, 0);
    rgOpcaoRelatorio->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    rgOpcaoRelatorio->setColumns(3);
    rgOpcaoRelatorio->setItems({"Analítico", "Sintético", "Sintético por Seq. Abate"});
    rgOpcaoRelatorio->setItemIndex(1);
    rgOpcaoRelatorio->setGeometry(xCaixa - 6, y, larguraPainel - xCaixa, 26);
    y += 28;
    rotulo(p, "Listar SIF", xRotulo, y + 2);
    cxRGListarSIF = new widgets::RadioGroup(p, "cxRGListarSIF");
    cxRGListarSIF->setFlat(true);
    cxRGListarSIF->layout()->setContentsMargins(4, 0, 4, 0);
    cxRGListarSIF->setStyleSheet("QGroupBox { border: none; margin-top: 0; padding-top: 0; }");
    cxRGListarSIF->setColumns(2);
    cxRGListarSIF->setItems({" Local de Embalagem", " Origem Matéria-Prima"});
    cxRGListarSIF->setItemIndex(0);
    cxRGListarSIF->setGeometry(xCaixa - 6, y, larguraPainel - xCaixa, 26);
    y += 28;
    ckbAgruparEnderecadas = caixaMarcar(p, "ckbAgruparEnderecadas", "Agrupar Etiquetas Endereçadas", xRotulo, y,
                                        larguraPainel - 2 * xRotulo);
    ckbAgruparEnderecadas->setEnabled(false);
    for (widgets::CheckBox* linha :
         {ckbListarSomenteCaixasDisponivel, ckbListarCaixaProducaoBloqueda, ckbAgruparEnderecadas})
        linha->setTogglesOnWholeRow(true);

    for (widgets::Edit* codigo : std::initializer_list<widgets::Edit*>{
             edtEmpresa, edtAlmoxarifado, edtLinhaProduto, edtCamara, edtContrato, edtConservacao, edtProduto,
             edtMixProduto, edtPallet, edtEtiqueta, edtDestino, edtOrdemProducao, edtOrdemVenda}) {
        codigo->onKeyDown = [this](QObject& s, int& key, Qt::KeyboardModifiers shift) { edtKeyDown(s, key, shift); };
        codigo->onExit = [this](QObject& s) { edtExit(s); };
    }
    for (widgets::SpeedButton* botao :
         {btnEmpresa, btnAlmoxarifado, btnLinhaProduto, btnCamara, btnContrato, btnConservacao, btnProduto,
          btnMixProduto, btnPallet, btnEtiqueta, btnDestino, btnOrdemProducao, btnOrdemVenda})
        botao->onClick = [this](QObject& s) { btnClick(s); };
    ckbMixProduto->onClick = [this](QObject& s) { ckbMixProdutoClick(s); };
    ckbDataBase->onClick = [this](QObject& s) { ckbDataBaseClick(s); };
    ckbDataAbate->onClick = [this](QObject& s) { ckbDataAbateClick(s); };
    ckbDataProducao->onClick = [this](QObject& s) { ckbDataProducaoClick(s); };
    rgOpcaoRelatorio->onClick = [this](QObject& s) { rgOpcaoRelatorioClick(s); };
    // Both toolbar buttons run the one handler, which tells them apart by Sender.
    B_Imprime->onClick = [this](QObject& s) { B_VisualizaClick(s); };

    setFixedSize(larguraPainel, 665);
    edtEmpresa->setFocus();
}

R200Filtro TF_RRastreabilidadeEstoqueFisicoProduto::Filtro() const {
    R200Filtro f;
    f.empresa = codigoDe(*edtEmpresa, *txtEmpresa);
    f.almoxarifado = codigoDe(*edtAlmoxarifado, *txtAlmoxarifado);
    f.linhaProduto = codigoDe(*edtLinhaProduto, *txtLinhaProduto);
    f.camara = codigoDe(*edtCamara, *txtCamara);
    f.contrato = codigoDe(*edtContrato, *txtContrato);
    f.conservacao = codigoDe(*edtConservacao, *txtConservacao);
    f.produto = codigoDe(*edtProduto, *txtProduto);
    f.produto.storedCode = storedCode("Produto");
    f.pallet = codigoDe(*edtPallet, *txtPallet);
    f.etiqueta = {edtEtiqueta->text(), 0, txtEtiqueta->caption(), static_cast<int>(edtEtiqueta->tag), ""};
    f.destino = codigoDe(*edtDestino, *txtDestino);
    f.ordemProducao = codigoDe(*edtOrdemProducao, *txtOrdemProducao);
    f.ordemVenda = codigoDe(*edtOrdemVenda, *txtOrdemVenda);
    f.mixProduto = ckbMixProduto->isChecked();
    f.mix = codigoDe(*edtMixProduto, *txtMixProduto);
    f.linhasSif = edtSIF->lines();
    f.tendal = ckbTendal->isChecked();
    f.desossa = ckbDesossa->isChecked();
    f.miudos = ckbMiudos->isChecked();
    f.subProduto = ckbSubProduto->isChecked();
    f.dataBase = ckbDataBase->isChecked();
    f.dataBaseValor = dataDe(*edtDataBase);
    f.dataAbate = ckbDataAbate->isChecked();
    f.dataAbateIni = dataDe(*edtDataAbateIni);
    f.dataAbateFim = dataDe(*edtDataAbateFim);
    f.dataProducao = ckbDataProducao->isChecked();
    f.dataProducaoIni = dataDe(*edtDataProducaoIni);
    f.dataProducaoFim = dataDe(*edtDataProducaoFim);
    f.diasEstoqueIniTexto = edtDiasEstoqueIni->text();
    f.diasEstoqueIni = edtDiasEstoqueIni->Value();
    f.diasEstoqueFimTexto = edtDiasEstoqueFim->text();
    f.diasEstoqueFim = edtDiasEstoqueFim->Value();
    f.somenteCaixasDisponiveis = ckbListarSomenteCaixasDisponivel->isChecked();
    f.caixasProducaoBloqueada = ckbListarCaixaProducaoBloqueda->isChecked();
    f.opcaoRelatorio = rgOpcaoRelatorio->itemIndex();
    f.listarSif = cxRGListarSIF->itemIndex();
    f.agruparEnderecadas = ckbAgruparEnderecadas->isChecked();
    return f;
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

void TF_RRastreabilidadeEstoqueFisicoProduto::ckbMixProdutoClick(QObject&) {
    const bool marcado = ckbMixProduto->isChecked();
    edtMixProduto->setReadOnly(!marcado);
    edtMixProduto->setColor(marcado ? widgets::clWindow() : widgets::clBtnFace());
    btnMixProduto->setEnabled(marcado);
    txtMixProduto->setVisible(marcado);
    edtMixProduto->setText("");
    txtMixProduto->setCaption("");
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataBaseClick(QObject&) {
    if (ckbDataBase->isChecked()) {
        edtDataBase->setEnabled(true);
        ckbListarCaixaProducaoBloqueda->setChecked(true);
    } else {
        edtDataBase->setEnabled(false);
        edtDataBase->clear();
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataAbateClick(QObject&) {
    const bool marcado = ckbDataAbate->isChecked();
    for (widgets::DateEdit* data : {edtDataAbateIni, edtDataAbateFim}) {
        data->setEnabled(marcado);
        if (!marcado)
            data->clear();
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ckbDataProducaoClick(QObject&) {
    const bool marcado = ckbDataProducao->isChecked();
    for (widgets::DateEdit* data : {edtDataProducaoIni, edtDataProducaoFim}) {
        data->setEnabled(marcado);
        if (!marcado)
            data->clear();
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::rgOpcaoRelatorioClick(QObject&) {
    const bool analitico = rgOpcaoRelatorio->itemIndex() == 0;
    ckbAgruparEnderecadas->setEnabled(analitico);
    ckbAgruparEnderecadas->setChecked(!analitico);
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
