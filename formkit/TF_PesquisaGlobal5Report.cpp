#include "formkit/TF_PesquisaGlobal5Report.h"

#include <cctype>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/core/Exceptions.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Colors.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/HourglassCursor.h"
#include "platform/widgets/MenuItem.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/SpeedButton.h"
#include "platform/widgets/TableView.h"

namespace formkit {

namespace {

constexpr int colunaSelecao = 0;
constexpr int ultimaColunaDeDados = 9;
constexpr int colunaAtivoDaGrade = 10;

widgets::SpeedButton* botaoDeGlifo(QWidget* parent, const char* nome, const char* hint, QStyle::StandardPixmap glifo) {
    auto* b = new widgets::SpeedButton(parent, nome);
    b->setGlyph(QApplication::style()->standardIcon(glifo));
    b->setHint(hint);
    return b;
}

bool identificador(const std::string& nome) {
    if (nome.empty() || !(std::isalpha(static_cast<unsigned char>(nome[0])) || nome[0] == '_'))
        return false;
    for (char c : nome)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'))
            return false;
    return true;
}

int indiceDe(const std::vector<std::string>& colunas, const std::string& nomeMaiusculo) {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (core::UpperCaseAscii(colunas[i]) == nomeMaiusculo)
            return static_cast<int>(i);
    return -1;
}

// Restores a flag on every way out.
class Sinal {
public:
    explicit Sinal(bool& flag) : flag_(flag), antes_(flag) { flag_ = true; }
    ~Sinal() { flag_ = antes_; }
    Sinal(const Sinal&) = delete;
    Sinal& operator=(const Sinal&) = delete;

private:
    bool& flag_;
    bool antes_;
};

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(const std::string& databaseName, QWidget* owner)
    : PesquisaForm(owner, databaseName, ModeloPesquisa{}) {
    montar();
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner, const std::string& databaseName, bool copiaEmMemoria)
    : PesquisaForm(owner, databaseName, ModeloPesquisa{SearchContract::operators(), false, copiaEmMemoria}) {
    montar();
}

void TF_PesquisaGlobal5Report::montar() {
    setName("F_PesquisaGlobal5Report");
    setFormClass("TF_PesquisaGlobal5Report");

    pnlAtivo = new widgets::Panel(Panel1, "pnlAtivo");
    auto* situacoes = new QHBoxLayout(pnlAtivo);
    situacoes->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new widgets::CheckBox(pnlAtivo, "chkAtivos", "Ativos");
    chkInativos = new widgets::CheckBox(pnlAtivo, "chkInativos", "Inativos");
    chkAtivos->setChecked(true);
    situacoes->addWidget(chkAtivos);
    situacoes->addWidget(chkInativos);
    situacoes->addStretch(1);
    painel_->addWidget(pnlAtivo, 2, 2);

    cxGrid1DBTableView1 = new widgets::TableView(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->popupMenu = PopupMenu1;
    cxGrid1DBTableView1->setCheckColumn(cxGrid1DBTableView1->addColumn("grdColunSelecionado"), true);
    for (int i = 2; i <= 10; ++i)
        cxGrid1DBTableView1->addColumn("cxGrid1DBTableView1Column" + std::to_string(i));
    cxGrid1DBTableView1->addColumn("grdAtivo");
    cxGrid1DBTableView1->setColumnVisible(colunaAtivoDaGrade, false);
    layout_->addWidget(cxGrid1DBTableView1, 1);

    pnlMultiplasSelecao = new widgets::Panel(this, "pnlMultiplasSelecao");
    auto* marcas = new QHBoxLayout(pnlMultiplasSelecao);
    marcas->setContentsMargins(4, 2, 4, 2);
    b_SelecionarTodos =
        botaoDeGlifo(pnlMultiplasSelecao, "b_SelecionarTodos", "Selecionar Todos", QStyle::SP_DialogYesButton);
    b_DesmarcarTodos =
        botaoDeGlifo(pnlMultiplasSelecao, "b_DesmarcarTodos", "Desmarcar Todos", QStyle::SP_DialogNoButton);
    b_InverterSelecao =
        botaoDeGlifo(pnlMultiplasSelecao, "b_InverterSelecao", "Inverter Seleção", QStyle::SP_BrowserReload);
    marcas->addWidget(b_SelecionarTodos);
    marcas->addWidget(b_DesmarcarTodos);
    marcas->addWidget(b_InverterSelecao);
    marcas->addStretch(1);
    layout_->addWidget(pnlMultiplasSelecao);
    pnlMultiplasSelecao->setVisible(false);

    chkAtivos->onClick = [this](QObject&) { B_LocalizaClick(); };
    chkInativos->onClick = [this](QObject&) { B_LocalizaClick(); };
    cxGrid1DBTableView1->onDblClick = [this](QObject&) { cxGrid1DBTableView1DblClick(); };
    b_SelecionarTodos->onClick = [this](QObject&) { marcar(Marca::Todos); };
    b_DesmarcarTodos->onClick = [this](QObject&) { marcar(Marca::Nenhum); };
    b_InverterSelecao->onClick = [this](QObject&) { marcar(Marca::Inverter); };
    cxGrid1DBTableView1->onCustomDrawCell = [this](widgets::TableView&, int linha, bool selecionada,
                                                   widgets::CellColors& cores) {
        if (selecionada) {
            cores.text = widgets::clWhite();
            cores.background = widgets::colorOfNumber(6956042);
        } else if (colunaAtivo_ >= 0 && dados().active() && dados().valueAt(linha, colunaAtivo_).toString() != "1") {
            cores.text = widgets::clRed();
        } else {
            cores.text = widgets::clBlack();
        }
    };
    cxGrid1DBTableView1->setDataset(&dados());
    LimparParametros();
}

QWidget& TF_PesquisaGlobal5Report::grade() { return cxGrid1DBTableView1->view(); }

std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open(bool rethrowFailures) {
    struct Fim {
        TF_PesquisaGlobal5Report& form;
        ~Fim() {
            form.LimparParametros();
            form.fechar();
        }
    } fim{*this};
    try {
        preparar();
        if (showModal() != widgets::ModalResult::OK)
            return std::nullopt;
        return lista();
    } catch (const core::EAbort&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        if (rethrowFailures)
            throw;
        widgets::Application::instance().handleException(e);
        return std::nullopt;
    }
}

void TF_PesquisaGlobal5Report::MontarSqlBase() {
    core::StringList linhas;
    linhas.add("SELECT T.*  FROM (");
    linhas.add(parametrosPesquisa.Sql);
    linhas.add(") T ");
    linhas.add(SearchContract::whereMarker);
    linhas.add(SearchContract::orderByMarker);
    query_.setSql(linhas);
}

void TF_PesquisaGlobal5Report::preparar() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    multipla_ = p.utilizaMultiplasSelecao;
    if (!p.nomeCampoAtivo.empty() && !identificador(p.nomeCampoAtivo))
        throw core::Exception("The active-flag column name '" + p.nomeCampoAtivo + "' is not an identifier");

    fechar();
    parametros_ = p.ParametrosSql;
    MontarSqlBase();
    abrirComParametros();
    lerColunas();
    const int total = static_cast<int>(colunas_.size());
    const int maximo = multipla_ ? 11 : 10;
    if (total > maximo)
        throw core::Exception("The search result has " + std::to_string(total) + " columns; the grid shows at most " +
                              std::to_string(maximo));
    if (multipla_ && core::UpperCaseAscii(colunas_[0]) != "SEL")
        throw core::Exception("In multi-select mode the first column of the search must be SEL, not '" + colunas_[0] +
                              "'");
    const int dadosTotal = multipla_ ? total - 1 : total;
    if (posicaoResultado() < 1 || posicaoResultado() > dadosTotal)
        throw core::Exception("ResultField " + std::to_string(posicaoResultado()) + " is outside the " +
                              std::to_string(dadosTotal) + " data columns of the search result");

    // The active filter needs a real column: the one named, or ATIVO when the result has it.
    colunaAtivo_ = indiceDe(colunas_, core::UpperCaseAscii(p.nomeCampoAtivo.empty() ? "ATIVO" : p.nomeCampoAtivo));
    if (colunaAtivo_ < 0 && !p.nomeCampoAtivo.empty())
        throw core::Exception("The active-flag column '" + p.nomeCampoAtivo + "' is not a column of the search result");
    ativo_ = colunaAtivo_ >= 0 ? colunas_[colunaAtivo_] : std::string();
    pnlAtivo->setVisible(colunaAtivo_ >= 0);
    pnlMultiplasSelecao->setVisible(multipla_);

    widgets::TableView& grade = *cxGrid1DBTableView1;
    for (int coluna = colunaSelecao; coluna <= colunaAtivoDaGrade; ++coluna) {
        const int origem = multipla_ ? coluna : coluna - 1;
        grade.bindColumn(coluna, origem >= 0 && origem < total ? origem : -1);
    }
    if (colunaAtivo_ >= 0)
        grade.bindColumn(colunaAtivoDaGrade, colunaAtivo_);

    preencherCampos(colunas_, 1);
    if (colunaAtivo_ >= 0)
        tirarDaLista(core::UpperCaseAscii(ativo_));
    // The last bound data column is hidden when an active flag is present: callers put it last.
    const int mostradas = ComboBox1->count() + (multipla_ ? 0 : 1);
    grade.setColumnVisible(colunaSelecao, multipla_);
    for (int coluna = 1; coluna <= ultimaColunaDeDados; ++coluna)
        grade.setColumnVisible(coluna, coluna < mostradas);
    grade.setColumnVisible(colunaAtivoDaGrade, false);
    if (multipla_)
        grade.setColumnCaption(colunaSelecao, "");
    grade.setAutoWidth(ComboBox1->count() <= 3);
    if (multipla_)
        tirarDaLista("SEL");

    selecionarCampo(p.DefaultField);
    selecionarOperador(p.DefaultOperator);
    Panel1->setVisible(true);
    B_Localiza->setVisible(true);
    Pesquisar1->enabled = true;
    tag = 1;
}

int TF_PesquisaGlobal5Report::colunaResultado() const {
    return multipla_ ? posicaoResultado() : posicaoResultado() - 1;
}

std::vector<std::string> TF_PesquisaGlobal5Report::lista() {
    sql::Dataset& d = dados();
    const int coluna = colunaResultado();
    std::vector<std::string> valores;
    if (!multipla_) {
        valores.push_back(d.isEmpty() ? std::string() : d.field(coluna).asString());
        return valores;
    }
    d.first();
    for (int linha = 0; linha < d.recordCount(); ++linha) {
        if (d.recordCount() > 1 && !cxGrid1DBTableView1->isChecked(linha, colunaSelecao))
            continue;
        d.moveTo(linha);
        valores.push_back(d.field(coluna).asString());
    }
    return valores;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    if (colunaAtivo_ >= 0 && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        widgets::messageDlg(mensagemSituacao, widgets::MessageKind::Information, widgets::mbOK);
        return;
    }
    MontarSqlBase();
    widgets::HourglassCursor ampulheta;
    filtrar();
    if (colunaAtivo_ >= 0) {
        const std::string campo = SearchContract::quoted(ativo_);
        if (chkAtivos->isChecked() && chkInativos->isChecked())
            query_.addLine("");
        else
            query_.addLine(" AND " + campo + (chkAtivos->isChecked() ? " = 1 " : " = 0 "));
    }
    abrirComParametros();
    if (!semAutoEscolha())
        autoEscolha();
}

void TF_PesquisaGlobal5Report::FormShow() {
    PesquisaForm::FormShow();
    {
        // Resetting the boxes filters as their clicks do, but picks no row by itself.
        Sinal semEscolha(semAutoEscolha_);
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
    }
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    sql::Dataset& d = dados();
    if (!d.active() || d.isEmpty())
        return;
    if (multipla_)
        cxGrid1DBTableView1->setChecked(d.recNo(), colunaSelecao, true);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::marcar(Marca marca) {
    sql::Dataset& d = dados();
    if (!d.active() || d.isEmpty())
        return;
    widgets::TableView& grade = *cxGrid1DBTableView1;
    const int atual = d.recNo();
    for (int linhaDaGrade = 0; linhaDaGrade < grade.rowCount(); ++linhaDaGrade) {
        const int linha = grade.datasetRow(linhaDaGrade);
        d.moveTo(linha);
        const bool marcada = marca == Marca::Todos    ? true
                             : marca == Marca::Nenhum ? false
                                                      : !grade.isChecked(linha, colunaSelecao);
        grade.setChecked(linha, colunaSelecao, marcada);
    }
    d.moveTo(atual);
}

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

}  // namespace formkit
