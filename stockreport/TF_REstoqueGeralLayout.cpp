// The pixel layout of the EST03 filter panel: where every control stands, its caption and its size, and
// the order the Tab key follows.
#include <optional>
#include <string>
#include <utility>

#include "formkit/FilterRows.h"
#include "platform/core/Text.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "stockreport/DateFieldCheck.h"
#include "stockreport/DescriptionLabel.h"
#include "stockreport/TF_REstoqueGeral.h"

namespace stockreport {

namespace {

// Columns of the filter rows: right-aligned captions, the boxes at one left edge, the search button and
// the description beside them.
constexpr int xLegenda = 4;
constexpr int larguraLegenda = 132;
constexpr int xCaixa = 142;
constexpr int larguraCodigo = 80;
constexpr int alturaLinha = 21;
constexpr int passoLinha = 24;
constexpr int yPrimeiraLinha = 8;

int yLinha(int linha) { return yPrimeiraLinha + linha * passoLinha; }

widgets::Panel* painel(QWidget* parent, const char* nome, int altura) {
    auto* panel = new widgets::Panel(parent, nome);
    panel->setBevel(false);
    if (altura > 0)
        panel->setFixedHeight(altura);
    return panel;
}

widgets::Label* legenda(QWidget* parent, const char* nome, const char* texto, int y) {
    auto* label = new widgets::Label(parent, nome, texto);
    label->setGeometry(xLegenda, y, larguraLegenda, alturaLinha);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

widgets::Edit* caixa(QWidget* parent, const char* nome, const char* texto, int x, int y, int largura) {
    auto* edit = new widgets::Edit(parent, nome);
    edit->setText(texto);
    edit->setGeometry(x, y, largura, alturaLinha);
    return edit;
}

widgets::SpeedButton* botaoBusca(QWidget* parent, const char* nome, int x, int y) {
    auto* button = formkit::searchButton(parent, nome, {x, y, 23, alturaLinha});
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(14, 14));
    return button;
}

widgets::Label* descricao(QWidget* parent, const char* nome, const char* texto, int x, int y, int largura = 0) {
    auto* label = new DescriptionLabel(parent, nome, texto);
    formkit::placeDescription(*label, {x, y, largura > 0 ? largura : TF_REstoqueGeral::largura - x - 8, alturaLinha});
    return label;
}

// A check box whose caption stands left of its box, so that it reads like the captions of the other rows.
widgets::CheckBox* legendaMarcavel(QWidget* parent, const char* nome, const char* texto, int y) {
    auto* check = formkit::filterCheckBox(parent, nome, texto, {xLegenda, y, larguraLegenda + 2, alturaLinha});
    check->setLayoutDirection(Qt::RightToLeft);
    return check;
}

widgets::CheckBox* marcavel(QWidget* parent, const char* nome, const char* texto, int x, int y, int largura) {
    return formkit::filterCheckBox(parent, nome, texto, {x, y, largura, alturaLinha});
}

// A date box whose exit check names its field; a box its option has switched off is not checked.
class CaixaData : public widgets::DateEdit {
public:
    CaixaData(QWidget* parent, const char* nome, bool comHora, std::string campo)
        : widgets::DateEdit(parent, nome, comHora), campo_(std::move(campo)) {}

    void doExit() override {
        if (isEnabled())
            dataDoCampo(*this, campo_);
        widgets::Control::doExit();
    }

private:
    std::string campo_;
};

widgets::DateEdit* caixaData(QWidget* parent, const char* nome, const char* campo, int x, int y, int largura,
                             bool comHora = false) {
    auto* edit = new CaixaData(parent, nome, comHora, campo);
    edit->setGeometry(x, y, largura, alturaLinha);
    return edit;
}

widgets::Memo* memo(QWidget* parent, const char* nome, int x, int y, int largura, int altura) {
    auto* box = new widgets::Memo(parent, nome);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setGeometry(x, y, largura, altura);
    return box;
}

}  // namespace

void TF_REstoqueGeral::criaFiltro() {
    pnlFiltro = painel(this, "pnlFiltro", 416);
    QWidget* p = pnlFiltro;
    const int xBotao = xCaixa + larguraCodigo + 2;
    const int xDescricao = xBotao + 27;

    struct Trio {
        widgets::Edit*& caixa;
        widgets::SpeedButton*& botao;
        widgets::Label*& descricao;
        const char* legenda;
        const char* nomes[4];  // caption, box, button, description
        const char* descricaoInicial;
    };
    const Trio trios[] = {
        {edt_empresa,
         btn_empresa,
         Label4,
         "Empresa",
         {"lblEmpresa", "edt_empresa", "btn_empresa", "Label4"},
         "<Todas>"},
        {Edt_Almoxarifado,
         b_almoxarifado,
         lbl_AlmoxarifadoDescricao,
         "Almoxarifado",
         {"lblAlmoxarifado", "Edt_Almoxarifado", "b_almoxarifado", "lbl_AlmoxarifadoDescricao"},
         ""},
        {edLinha,
         b_Linha,
         lblLinha,
         "Linha de Produto",
         {"lblLinhaProduto", "edLinha", "b_Linha", "lblLinha"},
         "<Todas>"},
        {edCamara, b_Camara, lblCamara, "Câmara", {"lblCamaraLegenda", "edCamara", "b_Camara", "lblCamara"}, "<Todas>"},
        {edContrato,
         b_Contrato,
         lblContrato,
         "Contrato",
         {"lblContratoLegenda", "edContrato", "b_Contrato", "lblContrato"},
         "<Todos>"},
        {edtConservacao,
         btnConservacao,
         txtConservacao,
         "Tipo Conservação",
         {"lblConservacao", "edtConservacao", "btnConservacao", "txtConservacao"},
         "<Todos>"},
        {EdtProduto,
         SpeedButton1,
         Label8,
         "Código Produto",
         {"lblProduto", "EdtProduto", "SpeedButton1", "Label8"},
         "<Todos>"},
    };
    int linha = 0;
    for (const Trio& t : trios) {
        const int y = yLinha(linha++);
        legenda(p, t.nomes[0], t.legenda, y);
        t.caixa = caixa(p, t.nomes[1], "0", xCaixa, y, larguraCodigo);
        t.botao = botaoBusca(p, t.nomes[2], xBotao, y);
        t.descricao = descricao(p, t.nomes[3], t.descricaoInicial, xDescricao, y);
    }
    edLinha->setMaxLength(10);

    int y = yLinha(linha++);
    ckbMixProduto = legendaMarcavel(p, "ckbMixProduto", "    Mix de Produto", y);
    edtMixProduto = caixa(p, "edtMixProduto", "", xCaixa, y, larguraCodigo);
    edtMixProduto->setReadOnly(true);
    edtMixProduto->setColor(widgets::clBtnFace());
    btnMixProduto = botaoBusca(p, "btnMixProduto", xBotao, y);
    btnMixProduto->setEnabled(false);
    txtMixProduto = descricao(p, "txtMixProduto", "", xDescricao, y);
    txtMixProduto->hide();

    y = yLinha(linha++);
    legenda(p, "lblSIF", "SIF", y);
    MemoSIF = memo(p, "MemoSIF", xCaixa, y, larguraCodigo, 42);

    y += 48;
    legenda(p, "lblTipoProduto", "Tipo Produto", y);
    chkTendal = marcavel(p, "chkTendal", "Tendal", xCaixa, y, 70);
    chkDesossa = marcavel(p, "chkDesossa", "Desossa", xCaixa + 74, y, 80);
    chkMiudos = marcavel(p, "chkMiudos", "Miúdos", xCaixa + 158, y, 76);
    chkSubProduto = marcavel(p, "chkSubProduto", "Sub-Produto", xCaixa + 238, y, 100);
    chkDesossa->setChecked(true);
    chkMiudos->setChecked(true);
    chkSubProduto->setChecked(true);

    y += passoLinha;
    ckbDataBase = legendaMarcavel(p, "ckbDataBase", "           Data Base", y);
    edtDataBase = caixaData(p, "edtDataBase", "Data Base", xCaixa, y, 140, true);
    edtDataBase->setEnabled(false);

    const int larguraData = 90;
    auto periodo = [&](widgets::CheckBox*& marca, const char* nomeMarca, const char* texto, widgets::DateEdit*& inicio,
                       const char* nomeInicio, const char* nomeA, widgets::DateEdit*& fim, const char* nomeFim) {
        y += passoLinha;
        marca = legendaMarcavel(p, nomeMarca, texto, y);
        const std::string campo = core::Trim(texto);
        inicio = caixaData(p, nomeInicio, campo.c_str(), xCaixa, y, larguraData);
        auto* a = new widgets::Label(p, nomeA, "a");
        a->setGeometry(xCaixa + larguraData, y, 18, alturaLinha);
        a->setAlignment(Qt::AlignCenter);
        fim = caixaData(p, nomeFim, campo.c_str(), xCaixa + larguraData + 18, y, larguraData);
        inicio->setEnabled(false);
        fim->setEnabled(false);
    };
    periodo(Chk_Periodo, "Chk_Periodo", "    Data Produção", DT_Inicial, "DT_Inicial", "lblPeriodoA", DT_Final,
            "DT_Final");
    periodo(chk_dataEmbalagem, "chk_dataEmbalagem", " Data Embalagem", DT_EmbalagemInicio, "DT_EmbalagemInicio",
            "lblEmbalagemA", DT_EmbalagemFim, "DT_EmbalagemFim");

    y += passoLinha;
    legenda(p, "lblDiasEstoque", "Dias Estoque", y);
    EdtDiasEstoqueIni = caixa(p, "EdtDiasEstoqueIni", "0", xCaixa, y, 50);
    auto* a = new widgets::Label(p, "lblDiasA", "à");
    a->setGeometry(xCaixa + 50, y, 18, alturaLinha);
    a->setAlignment(Qt::AlignCenter);
    EdtDiasEstoqueFim = caixa(p, "EdtDiasEstoqueFim", "9999", xCaixa + 68, y, 50);

    y += passoLinha;
    legenda(p, "lblEspecieMovimento", "Espécie Movimento", y);
    // The memos are as wide as the code boxes, so that their search buttons stand in the same column.
    edtEspecieMovimento = memo(p, "edtEspecieMovimento", xCaixa, y, larguraCodigo, 42);
    edtEspecieMovimento->wantReturns = false;
    btnEspecieMovimento = botaoBusca(p, "btnEspecieMovimento", xBotao, y);

    barra().conteudo().addWidget(pnlFiltro);
}

void TF_REstoqueGeral::criaPaineisInferiores() {
    pnlLote = painel(this, "pnlLote", 62);
    lblLoteAbate = legenda(pnlLote, "lblLoteAbate", "Lote Abate", 4);
    memoLoteAbate = memo(pnlLote, "memoLoteAbate", xCaixa, 4, larguraCodigo, 52);
    memoLoteAbate->wantReturns = false;
    btnLoteAbate = botaoBusca(pnlLote, "btnLoteAbate", xCaixa + larguraCodigo + 2, 4);
    barra().conteudo().addWidget(pnlLote);

    pnlChekCamara = painel(this, "pnlChekCamara", 25);
    chkListarSomenteCaixasDisponivel =
        marcavel(pnlChekCamara, "chkListarSomenteCaixasDisponivel",
                 "Listar Somente Caixas em Câmaras Disponíveis para Venda", xCaixa, 2, 420);
    barra().conteudo().addWidget(pnlChekCamara);

    pnlListarCaixasProducaoBloqueada = painel(this, "pnlListarCaixasProducaoBloqueada", 20);
    lblProducaoBloqueada = legenda(pnlListarCaixasProducaoBloqueada, "lblProducaoBloqueada", "Produção Bloqueada", 0);
    lblProducaoBloqueada->setFixedHeight(20);
    grpbxProducaoBloqueada = new widgets::RadioGroup(pnlListarCaixasProducaoBloqueada, "grpbxProducaoBloqueada");
    grpbxProducaoBloqueada->setItems({"Listar", "Não Listar", "Lista somente bloqueadas"});
    grpbxProducaoBloqueada->setColumns(3);
    grpbxProducaoBloqueada->setItemIndex(0);
    grpbxProducaoBloqueada->setFlat(true);
    grpbxProducaoBloqueada->setStyleSheet("QGroupBox { border: 0; margin: 0; padding: 0; }");
    grpbxProducaoBloqueada->layout()->setContentsMargins(0, 0, 0, 0);
    grpbxProducaoBloqueada->setGeometry(xCaixa, 0, 420, 20);
    barra().conteudo().addWidget(pnlListarCaixasProducaoBloqueada);
}

void TF_REstoqueGeral::criaQuebra() {
    pnlquebra = painel(this, "pnlquebra", 0);
    auto* colunas = new QVBoxLayout(pnlquebra);
    colunas->setContentsMargins(0, 0, 0, 0);
    colunas->setSpacing(0);

    Pnl_Quebra = painel(pnlquebra, "Pnl_Quebra", 31);
    LblQuebra = legenda(Pnl_Quebra, "LblQuebra", "Quebra", 5);
    cmbQuebra = new widgets::ComboBox(Pnl_Quebra, "cmbQuebra");
    cmbQuebra->setItems({"por Linha de Produto", "por Contrato", "por Data de Produção",
                         "por Data de Embalagem e Data de Produção", "por Produto e Data de Produção", "por Câmara",
                         "por Código de Rastreabilidade", "por Produto, Data de Produção e Validade",
                         "por Produto, Data de Produção e SIF", "por Família e Grupo", "por Tipo Conversão",
                         "por Classificação Abate", "por Nomenclatura e Linha de Produto", "por Lote Separação",
                         "por Camara e Endereço", "por Almoxarifado"});
    cmbQuebra->setItemIndex(0);
    cmbQuebra->setGeometry(xCaixa, 5, 347, 22);
    colunas->addWidget(Pnl_Quebra);

    // The two inner panels share the top of the address panel; only one of them is shown at a time.
    Pnl_CamaraEndereco = painel(pnlquebra, "Pnl_CamaraEndereco", 52);
    Pnl_Endereco = painel(Pnl_CamaraEndereco, "Pnl_Endereco", 25);
    Pnl_Endereco->setGeometry(0, 0, largura, 25);
    Label12 = legenda(Pnl_Endereco, "Label12", "Endereço", 2);
    Edt_Endereco = caixa(Pnl_Endereco, "Edt_Endereco", "0", xCaixa, 2, larguraCodigo);
    SpB_Endereco = botaoBusca(Pnl_Endereco, "SpB_Endereco", xCaixa + larguraCodigo + 2, 2);
    Lbl_Endereco = descricao(Pnl_Endereco, "Lbl_Endereco", "<Todos>", xCaixa + larguraCodigo + 29, 2);
    Pnl_EstruturaEndereco = painel(Pnl_CamaraEndereco, "Pnl_EstruturaEndereco", 28);
    Pnl_EstruturaEndereco->setGeometry(0, 0, largura, 28);
    struct Estrutura {
        widgets::Edit*& caixa;
        const char* nome;
        const char* legenda;
        const char* nomeLegenda;
    };
    const Estrutura estrutura[] = {{Edt_CamaraRua, "Edt_CamaraRua", "Rua", "lblCamaraRua"},
                                   {Edt_CamaraColuna, "Edt_CamaraColuna", "Coluna", "lblCamaraColuna"},
                                   {Edt_CamaraNivel, "Edt_CamaraNivel", "Nível", "lblCamaraNivel"},
                                   {Edt_CamaraApto, "Edt_CamaraApto", "Apto", "lblCamaraApto"}};
    int x = xCaixa - 66;  // the first box stands under the code boxes
    for (const Estrutura& e : estrutura) {
        auto* label = new widgets::Label(Pnl_EstruturaEndereco, e.nomeLegenda, e.legenda);
        label->setGeometry(x, 2, 62, alturaLinha);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e.caixa = caixa(Pnl_EstruturaEndereco, e.nome, "", x + 66, 2, 56);
        x += 132;
    }
    Pnl_CamaraEndereco->hide();
    colunas->addWidget(Pnl_CamaraEndereco);

    Pnl_Opcao = painel(pnlquebra, "Pnl_Opcao", 0);
    LblOpcao = legenda(Pnl_Opcao, "LblOpcao", "Opção", 6);
    grbRelAnalitico = painel(Pnl_Opcao, "grbRelAnalitico", 0);
    grbRelAnalitico->setGeometry(xCaixa, 0, 347, 96);
    rgTipoRelatorio = new widgets::RadioGroup(grbRelAnalitico, "rgTipoRelatorio");
    rgTipoRelatorio->setItems({"Analítico", "Sintético"});
    rgTipoRelatorio->setItemIndex(1);
    rgTipoRelatorio->setGeometry(0, 0, 168, 60);
    rgOrdenacao = new widgets::RadioGroup(grbRelAnalitico, "rgOrdenacao");
    rgOrdenacao->setItems({"Ordem Código", "Ordem Alfabética"});
    rgOrdenacao->setItemIndex(0);
    rgOrdenacao->setGeometry(178, 0, 168, 60);
    chkAgruparEnderecadas =
        marcavel(grbRelAnalitico, "chkAgruparEnderecadas", "Agrupar Etiquetas Endereçadas", 2, 66, 300);
    colunas->addWidget(Pnl_Opcao, 1);

    barra().conteudo().addWidget(pnlquebra, 1);
}

void TF_REstoqueGeral::defineOrdemTabulacao() {
    const QWidget* ordem[] = {edt_empresa,
                              Edt_Almoxarifado,
                              edLinha,
                              edCamara,
                              edContrato,
                              edtConservacao,
                              EdtProduto,
                              ckbMixProduto,
                              edtMixProduto,
                              MemoSIF,
                              chkTendal,
                              chkDesossa,
                              chkMiudos,
                              chkSubProduto,
                              ckbDataBase,
                              edtDataBase,
                              Chk_Periodo,
                              DT_Inicial,
                              DT_Final,
                              EdtDiasEstoqueIni,
                              EdtDiasEstoqueFim,
                              edtEspecieMovimento,
                              chk_dataEmbalagem,
                              DT_EmbalagemInicio,
                              DT_EmbalagemFim,
                              memoLoteAbate,
                              chkListarSomenteCaixasDisponivel,
                              grpbxProducaoBloqueada,
                              cmbQuebra,
                              Edt_Endereco,
                              Edt_CamaraRua,
                              Edt_CamaraColuna,
                              Edt_CamaraNivel,
                              Edt_CamaraApto,
                              rgTipoRelatorio,
                              rgOrdenacao,
                              chkAgruparEnderecadas};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(const_cast<QWidget*>(ordem[i - 1]), const_cast<QWidget*>(ordem[i]));
}

}  // namespace stockreport
