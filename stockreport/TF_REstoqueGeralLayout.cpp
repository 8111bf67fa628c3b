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
constexpr int captionX = 4;
// Captions run from 4 to 136, which leaves a 6-pixel gap before the boxes at 142.
constexpr int captionWidth = 132;
constexpr int editX = 142;
constexpr int codeWidth = 80;
constexpr int rowHeight = 21;
// Rows are 21 pixels high on a 24-pixel step, so neighbouring rows have a 3-pixel gap.
constexpr int rowStep = 24;
constexpr int firstRowY = 8;

int rowY(int line) { return firstRowY + line * rowStep; }

// A height of 0 leaves the panel's height free, so layouts can stretch it (pnlquebra, Pnl_Opcao);
// any other height fixes it.
widgets::Panel* makePanel(QWidget* parent, const char* name, int height) {
    auto* panel = new widgets::Panel(parent, name);
    panel->setBevel(false);
    if (height > 0)
        panel->setFixedHeight(height);
    return panel;
}

// Caption labels are right-aligned, so every caption ends at the same x, just left of the boxes.
widgets::Label* captionLabel(QWidget* parent, const char* name, const char* text, int y) {
    auto* label = new widgets::Label(parent, name, text);
    label->setGeometry(captionX, y, captionWidth, rowHeight);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

widgets::Edit* editBox(QWidget* parent, const char* name, const char* text, int x, int y, int formWidth) {
    auto* edit = new widgets::Edit(parent, name);
    edit->setText(text);
    edit->setGeometry(x, y, formWidth, rowHeight);
    return edit;
}

// Each search button is 23 pixels wide, one row high, and shows only a 14-pixel icon.
widgets::SpeedButton* searchButton(QWidget* parent, const char* name, int x, int y) {
    auto* button = formkit::searchButton(parent, name, {x, y, 23, rowHeight});
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(14, 14));
    return button;
}

// With no width given, the label runs to 8 pixels short of the form's right edge. For example, at
// x 251 the width is 669 − 251 − 8 = 410.
widgets::Label* descriptionLabel(QWidget* parent, const char* name, const char* text, int x, int y, int formWidth = 0) {
    auto* label = new DescriptionLabel(parent, name, text);
    formkit::placeDescription(*label,
                              {x, y, formWidth > 0 ? formWidth : TF_REstoqueGeral::formWidth - x - 8, rowHeight});
    return label;
}

// A check box whose caption stands left of its box, so that it reads like the captions of the other rows.
widgets::CheckBox* captionCheckBox(QWidget* parent, const char* name, const char* text, int y) {
    // The box is 134 pixels wide, 2 more than a caption. Right-to-left puts the tick at the right,
    // next to the code boxes.
    auto* check = formkit::filterCheckBox(parent, name, text, {captionX, y, captionWidth + 2, rowHeight});
    check->setLayoutDirection(Qt::RightToLeft);
    return check;
}

widgets::CheckBox* plainCheckBox(QWidget* parent, const char* name, const char* text, int x, int y, int formWidth) {
    return formkit::filterCheckBox(parent, name, text, {x, y, formWidth, rowHeight});
}

// A date box whose exit check names its field; a box its option has switched off is not checked.
class DateBox : public widgets::DateEdit {
public:
    // The field name is copied into the object, because callers such as period pass the c_str of a
    // local string that dies after the call.
    DateBox(QWidget* parent, const char* name, bool withTime, std::string field)
        : widgets::DateEdit(parent, name, withTime), fieldName_(std::move(field)) {}

    // A disabled box skips the check. If dateOfField throws, Control::doExit is not reached.
    void doExit() override {
        if (isEnabled())
            dateOfField(*this, fieldName_);
        widgets::Control::doExit();
    }

private:
    std::string fieldName_;
};

widgets::DateEdit* dateBox(QWidget* parent, const char* name, const char* field, int x, int y, int formWidth,
                           bool withTime = false) {
    auto* edit = new DateBox(parent, name, withTime, field);
    edit->setGeometry(x, y, formWidth, rowHeight);
    return edit;
}

// Scroll bars are always on. Tab moves the focus on instead of typing a tab into the memo.
widgets::Memo* memo(QWidget* parent, const char* name, int x, int y, int formWidth, int height) {
    auto* box = new widgets::Memo(parent, name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setGeometry(x, y, formWidth, height);
    return box;
}

}  // namespace

// Rows run from top to bottom. The seven code rows use rowY; from the SIF memo down, y is advanced
// by hand, because the memos are taller than one row.
void TF_REstoqueGeral::createFilterPanel() {
    pnlFiltro = makePanel(this, "pnlFiltro", 416);
    QWidget* p = pnlFiltro;
    // The button column is at 142 + 80 + 2 = 224, and the descriptions start at 224 + 27 = 251.
    const int buttonX = editX + codeWidth + 2;
    const int descriptionX = buttonX + 27;

    // The members are references to the form's pointer fields, so the loop below fills those
    // fields directly.
    struct Trio {
        widgets::Edit*& edit;
        widgets::SpeedButton*& button;
        widgets::Label*& description;
        const char* caption;
        const char* names[4];  // caption, box, button, description
        const char* initialDescription;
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
    int line = 0;
    for (const Trio& t : trios) {
        const int y = rowY(line++);
        captionLabel(p, t.names[0], t.caption, y);
        t.edit = editBox(p, t.names[1], "0", editX, y, codeWidth);
        t.button = searchButton(p, t.names[2], buttonX, y);
        t.description = descriptionLabel(p, t.names[3], t.initialDescription, descriptionX, y);
    }
    // The product line code is limited to 10 characters.
    edLinha->setMaxLength(10);

    int y = rowY(line++);
    // The leading spaces in the caption push the text right, so it lines up with the right-aligned
    // captions of the other rows.
    ckbMixProduto = captionCheckBox(p, "ckbMixProduto", "    Mix de Produto", y);
    edtMixProduto = editBox(p, "edtMixProduto", "", editX, y, codeWidth);
    // The mix row starts locked: its box is read-only with the button-face colour, its button is
    // disabled and its description is hidden.
    edtMixProduto->setReadOnly(true);
    edtMixProduto->setColor(widgets::clBtnFace());
    btnMixProduto = searchButton(p, "btnMixProduto", buttonX, y);
    btnMixProduto->setEnabled(false);
    txtMixProduto = descriptionLabel(p, "txtMixProduto", "", descriptionX, y);
    txtMixProduto->hide();

    y = rowY(line++);
    captionLabel(p, "lblSIF", "SIF", y);
    MemoSIF = memo(p, "MemoSIF", editX, y, codeWidth, 42);

    // The SIF memo is 42 pixels high, so the next row moves down 48 instead of rowStep.
    y += 48;
    captionLabel(p, "lblTipoProduto", "Tipo Produto", y);
    chkTendal = plainCheckBox(p, "chkTendal", "Tendal", editX, y, 70);
    chkDesossa = plainCheckBox(p, "chkDesossa", "Desossa", editX + 74, y, 80);
    chkMiudos = plainCheckBox(p, "chkMiudos", "Miúdos", editX + 158, y, 76);
    chkSubProduto = plainCheckBox(p, "chkSubProduto", "Sub-Produto", editX + 238, y, 100);
    // Desossa, Miúdos and Sub-Produto start checked; Tendal does not.
    chkDesossa->setChecked(true);
    chkMiudos->setChecked(true);
    chkSubProduto->setChecked(true);

    y += rowStep;
    ckbDataBase = captionCheckBox(p, "ckbDataBase", "           Data Base", y);
    // The base date box shows a time as well, which is why it is 140 wide; it starts disabled.
    edtDataBase = dateBox(p, "edtDataBase", "Data Base", editX, y, 140, true);
    edtDataBase->setEnabled(false);

    const int dateWidth = 90;
    // Builds one period row: a check box caption, a 90-wide start box, an 18-wide "a" label, then
    // the end box at editX + 108. Both date boxes start disabled.
    auto period = [&](widgets::CheckBox*& mark, const char* markName, const char* text, widgets::DateEdit*& startBox,
                      const char* startName, const char* toLabelName, widgets::DateEdit*& end, const char* endName) {
        y += rowStep;
        mark = captionCheckBox(p, markName, text, y);
        // The trimmed caption becomes the date boxes' field name. For example, "    Data Produção"
        // gives "Data Produção", the same name readFilter passes for these boxes.
        const std::string field = core::Trim(text);
        startBox = dateBox(p, startName, field.c_str(), editX, y, dateWidth);
        auto* toLabel = new widgets::Label(p, toLabelName, "a");
        toLabel->setGeometry(editX + dateWidth, y, 18, rowHeight);
        toLabel->setAlignment(Qt::AlignCenter);
        end = dateBox(p, endName, field.c_str(), editX + dateWidth + 18, y, dateWidth);
        startBox->setEnabled(false);
        end->setEnabled(false);
    };
    period(Chk_Periodo, "Chk_Periodo", "    Data Produção", DT_Inicial, "DT_Inicial", "lblPeriodoA", DT_Final,
           "DT_Final");
    period(chk_dataEmbalagem, "chk_dataEmbalagem", " Data Embalagem", DT_EmbalagemInicio, "DT_EmbalagemInicio",
           "lblEmbalagemA", DT_EmbalagemFim, "DT_EmbalagemFim");

    y += rowStep;
    captionLabel(p, "lblDiasEstoque", "Dias Estoque", y);
    // Stock days run from "0" to "9999" by default, with a "à" label 18 pixels wide between the
    // two 50-wide boxes.
    EdtDiasEstoqueIni = editBox(p, "EdtDiasEstoqueIni", "0", editX, y, 50);
    auto* a = new widgets::Label(p, "lblDiasA", "à");
    a->setGeometry(editX + 50, y, 18, rowHeight);
    a->setAlignment(Qt::AlignCenter);
    EdtDiasEstoqueFim = editBox(p, "EdtDiasEstoqueFim", "9999", editX + 68, y, 50);

    y += rowStep;
    captionLabel(p, "lblEspecieMovimento", "Espécie Movimento", y);
    // The memos are as wide as the code boxes, so that their search buttons stand in the same column.
    edtEspecieMovimento = memo(p, "edtEspecieMovimento", editX, y, codeWidth, 42);
    // Enter does not add a line break to this memo.
    edtEspecieMovimento->wantReturns = false;
    btnEspecieMovimento = searchButton(p, "btnEspecieMovimento", buttonX, y);

    // Panels are stacked in the order they are added: filter, lot, room-availability check,
    // blocked production, grouping.
    strip().content().addWidget(pnlFiltro);
}

void TF_REstoqueGeral::createLowerPanels() {
    // The lot panel is 62 high and holds a 52-high memo, whose button stands in the same column as
    // the search buttons above.
    pnlLote = makePanel(this, "pnlLote", 62);
    lblLoteAbate = captionLabel(pnlLote, "lblLoteAbate", "Lote Abate", 4);
    memoLoteAbate = memo(pnlLote, "memoLoteAbate", editX, 4, codeWidth, 52);
    memoLoteAbate->wantReturns = false;
    btnLoteAbate = searchButton(pnlLote, "btnLoteAbate", editX + codeWidth + 2, 4);
    strip().content().addWidget(pnlLote);

    // The room-availability check box is placed at editX, under the code boxes, with no caption on
    // its left.
    pnlChekCamara = makePanel(this, "pnlChekCamara", 25);
    chkListarSomenteCaixasDisponivel =
        plainCheckBox(pnlChekCamara, "chkListarSomenteCaixasDisponivel",
                      "Listar Somente Caixas em Câmaras Disponíveis para Venda", editX, 2, 420);
    strip().content().addWidget(pnlChekCamara);

    pnlListarCaixasProducaoBloqueada = makePanel(this, "pnlListarCaixasProducaoBloqueada", 20);
    lblProducaoBloqueada =
        captionLabel(pnlListarCaixasProducaoBloqueada, "lblProducaoBloqueada", "Produção Bloqueada", 0);
    lblProducaoBloqueada->setFixedHeight(20);
    // Three choices on one row; "Listar", index 0, is selected at the start. readFilter reads the
    // index as blockedProduction.
    grpbxProducaoBloqueada = new widgets::RadioGroup(pnlListarCaixasProducaoBloqueada, "grpbxProducaoBloqueada");
    grpbxProducaoBloqueada->setItems({"Listar", "Não Listar", "Lista somente bloqueadas"});
    grpbxProducaoBloqueada->setColumns(3);
    grpbxProducaoBloqueada->setItemIndex(0);
    grpbxProducaoBloqueada->setFlat(true);
    // Borders, margins and padding are removed, so the group fits a 20-pixel panel.
    grpbxProducaoBloqueada->setStyleSheet("QGroupBox { border: 0; margin: 0; padding: 0; }");
    grpbxProducaoBloqueada->layout()->setContentsMargins(0, 0, 0, 0);
    grpbxProducaoBloqueada->setGeometry(editX, 0, 420, 20);
    strip().content().addWidget(pnlListarCaixasProducaoBloqueada);
}

// Inside pnlquebra a vertical layout stacks the grouping row, the address panel and the option
// panel, with no margins or spacing.
void TF_REstoqueGeral::createGroupingPanel() {
    pnlquebra = makePanel(this, "pnlquebra", 0);
    auto* columns = new QVBoxLayout(pnlquebra);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);

    Pnl_Quebra = makePanel(pnlquebra, "Pnl_Quebra", 31);
    LblQuebra = captionLabel(Pnl_Quebra, "LblQuebra", "Quebra", 5);
    // FormShow compares the index with 14 ("por Camara e Endereço"), so inserting or reordering
    // items changes which grouping shows the address panel.
    cmbQuebra = new widgets::ComboBox(Pnl_Quebra, "cmbQuebra");
    cmbQuebra->setItems({"por Linha de Produto", "por Contrato", "por Data de Produção",
                         "por Data de Embalagem e Data de Produção", "por Produto e Data de Produção", "por Câmara",
                         "por Código de Rastreabilidade", "por Produto, Data de Produção e Validade",
                         "por Produto, Data de Produção e SIF", "por Família e Grupo", "por Tipo Conversão",
                         "por Classificação Abate", "por Nomenclatura e Linha de Produto", "por Lote Separação",
                         "por Camara e Endereço", "por Almoxarifado"});
    cmbQuebra->setItemIndex(0);
    cmbQuebra->setGeometry(editX, 5, 347, 22);
    columns->addWidget(Pnl_Quebra);

    // The two inner panels share the top of the address panel; only one of them is shown at a time.
    Pnl_CamaraEndereco = makePanel(pnlquebra, "Pnl_CamaraEndereco", 52);
    Pnl_Endereco = makePanel(Pnl_CamaraEndereco, "Pnl_Endereco", 25);
    Pnl_Endereco->setGeometry(0, 0, formWidth, 25);
    Label12 = captionLabel(Pnl_Endereco, "Label12", "Endereço", 2);
    Edt_Endereco = editBox(Pnl_Endereco, "Edt_Endereco", "0", editX, 2, codeWidth);
    SpB_Endereco = searchButton(Pnl_Endereco, "SpB_Endereco", editX + codeWidth + 2, 2);
    Lbl_Endereco = descriptionLabel(Pnl_Endereco, "Lbl_Endereco", "<Todos>", editX + codeWidth + 29, 2);
    // Both inner panels sit at (0,0) inside Pnl_CamaraEndereco. readFilter reports the structure
    // as in use only while this one is shown.
    Pnl_EstruturaEndereco = makePanel(Pnl_CamaraEndereco, "Pnl_EstruturaEndereco", 28);
    Pnl_EstruturaEndereco->setGeometry(0, 0, formWidth, 28);
    struct AddressStructureEdit {
        widgets::Edit*& edit;
        const char* name;
        const char* caption;
        const char* captionName;
    };
    const AddressStructureEdit structure[] = {{Edt_CamaraRua, "Edt_CamaraRua", "Rua", "lblCamaraRua"},
                                              {Edt_CamaraColuna, "Edt_CamaraColuna", "Coluna", "lblCamaraColuna"},
                                              {Edt_CamaraNivel, "Edt_CamaraNivel", "Nível", "lblCamaraNivel"},
                                              {Edt_CamaraApto, "Edt_CamaraApto", "Apto", "lblCamaraApto"}};
    // Each structure field is a 62-wide label, then a 56-wide box 66 further right, and the next
    // pair starts 132 further on. Labels stand at 76, 208, 340 and 472, with boxes at 142, 274,
    // 406 and 538.
    int x = editX - 66;  // the first box stands under the code boxes
    for (const AddressStructureEdit& e : structure) {
        auto* label = new widgets::Label(Pnl_EstruturaEndereco, e.captionName, e.caption);
        label->setGeometry(x, 2, 62, rowHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e.edit = editBox(Pnl_EstruturaEndereco, e.name, "", x + 66, 2, 56);
        x += 132;
    }
    // The address panel starts hidden; FormShow decides whether it shows.
    Pnl_CamaraEndereco->hide();
    columns->addWidget(Pnl_CamaraEndereco);

    Pnl_Opcao = makePanel(pnlquebra, "Pnl_Opcao", 0);
    LblOpcao = captionLabel(Pnl_Opcao, "LblOpcao", "Opção", 6);
    grbRelAnalitico = makePanel(Pnl_Opcao, "grbRelAnalitico", 0);
    grbRelAnalitico->setGeometry(editX, 0, 347, 96);
    rgTipoRelatorio = new widgets::RadioGroup(grbRelAnalitico, "rgTipoRelatorio");
    rgTipoRelatorio->setItems({"Analítico", "Sintético"});
    // Index 0 is Analítico and index 1 Sintético; the form starts on Sintético. readFilter reads
    // the index as reportType.
    rgTipoRelatorio->setItemIndex(1);
    rgTipoRelatorio->setGeometry(0, 0, 168, 60);
    rgOrdenacao = new widgets::RadioGroup(grbRelAnalitico, "rgOrdenacao");
    rgOrdenacao->setItems({"Ordem Código", "Ordem Alfabética"});
    rgOrdenacao->setItemIndex(0);
    rgOrdenacao->setGeometry(178, 0, 168, 60);
    chkAgruparEnderecadas =
        plainCheckBox(grbRelAnalitico, "chkAgruparEnderecadas", "Agrupar Etiquetas Endereçadas", 2, 66, 300);
    // Stretch factor 1: the option panel takes whatever height the grouping panel has left.
    columns->addWidget(Pnl_Opcao, 1);

    // The grouping panel is the only one added with a stretch factor, so it takes the strip's
    // spare height.
    strip().content().addWidget(pnlquebra, 1);
}

void TF_REstoqueGeral::defineTabOrder() {
    const QWidget* order[] = {edt_empresa,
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
    // Each call puts order[i] right after order[i − 1], so Tab follows the array, not the screen.
    // For example, edtEspecieMovimento comes before chk_dataEmbalagem even though it stands lower
    // on the panel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

}  // namespace stockreport
