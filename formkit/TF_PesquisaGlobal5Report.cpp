/*
 * Builds a report search dialog on the shared search form: an active/inactive filter panel, a
 * table view with a check column, nine data columns and a hidden active-flag column, and mark
 * buttons for multi-select. Open prepares from parametrosPesquisa. It wraps the caller's SQL in an
 * outer SELECT followed by the contract's markers, opens it, checks the columns and binds them to
 * the grid. A search rebuilds that text, adds the panel filter and the active condition, and
 * reopens. OK returns the result values of the chosen row or the checked rows as strings.
 */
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

// The grid layout: column 0 is the check box, columns 1 to 9 take data, and column 10 holds the
// active flag and stays hidden.
constexpr int selectionColumn = 0;
constexpr int lastDataColumn = 9;
constexpr int gridActiveColumn = 10;

widgets::SpeedButton* glyphButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap glyph) {
    auto* b = new widgets::SpeedButton(parent, name);
    b->setGlyph(QApplication::style()->standardIcon(glyph));
    b->setHint(hint);
    return b;
}

// The name must start with a letter or underscore, followed by letters, digits, _, $ or #. For
// example, COD_ATIVO passes, while 1ATIVO and ATIVO-X fail.
bool isIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'))
            return false;
    return true;
}

// Compares upper-cased column names with a name the caller has already upper-cased, and returns
// the first match or -1.
int columnIndex(const std::vector<std::string>& columns, const std::string& upperCaseName) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (core::UpperCaseAscii(columns[i]) == upperCaseName)
            return static_cast<int>(i);
    return -1;
}

// Restores a flag on every way out.
class ScopedFlag {
public:
    // Saves the flag's value and sets it true; the destructor puts back the saved value, so an
    // outer true survives nesting.
    explicit ScopedFlag(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = previous_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& flag_;
    bool previous_;
};

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(const std::string& databaseName, QWidget* owner)
    : SearchForm(owner, databaseName, SearchFormTraits{}) {
    build();
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner, const std::string& databaseName, bool inMemoryCopy)
    : SearchForm(owner, databaseName, SearchFormTraits{SearchContract::operators(), false, inMemoryCopy}) {
    build();
}

void TF_PesquisaGlobal5Report::build() {
    setName("F_PesquisaGlobal5Report");
    setFormClass("TF_PesquisaGlobal5Report");

    pnlAtivo = new widgets::Panel(Panel1, "pnlAtivo");
    auto* states = new QHBoxLayout(pnlAtivo);
    states->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new widgets::CheckBox(pnlAtivo, "chkAtivos", "Ativos");
    chkInativos = new widgets::CheckBox(pnlAtivo, "chkInativos", "Inativos");
    chkAtivos->setChecked(true);
    states->addWidget(chkAtivos);
    states->addWidget(chkInativos);
    states->addStretch(1);
    // Placed at row 2, column 2 of the base form's search-panel grid.
    panel_->addWidget(pnlAtivo, 2, 2);

    cxGrid1DBTableView1 = new widgets::TableView(this, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->popupMenu = PopupMenu1;
    // The check column gets index 0. The loop then adds the columns named 2 to 10, which get
    // indices 1 to 9, and grdAtivo gets index 10.
    cxGrid1DBTableView1->setCheckColumn(cxGrid1DBTableView1->addColumn("grdColunSelecionado"), true);
    for (int i = 2; i <= 10; ++i)
        cxGrid1DBTableView1->addColumn("cxGrid1DBTableView1Column" + std::to_string(i));
    cxGrid1DBTableView1->addColumn("grdAtivo");
    cxGrid1DBTableView1->setColumnVisible(gridActiveColumn, false);
    layout_->addWidget(cxGrid1DBTableView1, 1);

    pnlMultiplasSelecao = new widgets::Panel(this, "pnlMultiplasSelecao");
    auto* marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(4, 2, 4, 2);
    b_SelecionarTodos =
        glyphButton(pnlMultiplasSelecao, "b_SelecionarTodos", "Selecionar Todos", QStyle::SP_DialogYesButton);
    b_DesmarcarTodos =
        glyphButton(pnlMultiplasSelecao, "b_DesmarcarTodos", "Desmarcar Todos", QStyle::SP_DialogNoButton);
    b_InverterSelecao =
        glyphButton(pnlMultiplasSelecao, "b_InverterSelecao", "Inverter Seleção", QStyle::SP_BrowserReload);
    marks->addWidget(b_SelecionarTodos);
    marks->addWidget(b_DesmarcarTodos);
    marks->addWidget(b_InverterSelecao);
    marks->addStretch(1);
    layout_->addWidget(pnlMultiplasSelecao);
    // Stays hidden until prepare finds multi-select mode.
    pnlMultiplasSelecao->setVisible(false);

    // Each click of a box runs the search again, so changing a state filters the grid at once.
    chkAtivos->onClick = [this](QObject&) { B_LocalizaClick(); };
    chkInativos->onClick = [this](QObject&) { B_LocalizaClick(); };
    cxGrid1DBTableView1->onDblClick = [this](QObject&) { cxGrid1DBTableView1DblClick(); };
    b_SelecionarTodos->onClick = [this](QObject&) { mark(MarkAction::SelectAll); };
    b_DesmarcarTodos->onClick = [this](QObject&) { mark(MarkAction::ClearAll); };
    b_InverterSelecao->onClick = [this](QObject&) { mark(MarkAction::InvertAll); };
    cxGrid1DBTableView1->onCustomDrawCell = [this](widgets::TableView&, int line, bool selected,
                                                   widgets::CellColors& cores) {
        if (selected) {
            cores.text = widgets::clWhite();
            cores.background = widgets::colorOfNumber(6956042);
        } else if (activeColumn_ >= 0 && dataset().active() &&
                   dataset().valueAt(line, activeColumn_).toString() != "1") {
            cores.text = widgets::clRed();
        } else {
            cores.text = widgets::clBlack();
        }
    };
    cxGrid1DBTableView1->setDataset(&dataset());
    // The same reset also runs after every Open, so each use starts from it.
    LimparParametros();
}

QWidget& TF_PesquisaGlobal5Report::resultControl() { return cxGrid1DBTableView1->view(); }

std::optional<std::vector<std::string>> TF_PesquisaGlobal5Report::Open(bool rethrowFailures) {
    // Clears the parameters, then closes the query, on every exit from Open, including a rethrown
    // failure.
    struct OnExit {
        TF_PesquisaGlobal5Report& form;
        ~OnExit() {
            form.LimparParametros();
            form.closeQuery();
        }
    } end{*this};
    try {
        prepare();
        if (showModal() != widgets::ModalResult::OK)
            return std::nullopt;
        // In single mode this is one value, or an empty string when the result is empty.
        return selectedValues();
    } catch (const core::EAbort&) {
        return std::nullopt;
    } catch (const std::exception& e) {
        if (rethrowFailures)
            throw;
        widgets::Application::instance().handleException(e);
        return std::nullopt;
    }
}

// The caller's SQL becomes a subquery T, followed by the WHERE and ORDER BY markers on lines of
// their own, which the filter and sort steps work from.
void TF_PesquisaGlobal5Report::MontarSqlBase() {
    core::StringList lines;
    lines.add("SELECT T.*  FROM (");
    lines.add(parametrosPesquisa.Sql);
    lines.add(") T ");
    lines.add(SearchContract::whereMarker);
    lines.add(SearchContract::orderByMarker);
    query_.setSql(lines);
}

void TF_PesquisaGlobal5Report::prepare() {
    const TParametrosPesquisa& p = parametrosPesquisa;
    multiple_ = p.utilizaMultiplasSelecao;
    // An empty name is allowed and means the default ATIVO column is looked for.
    if (!p.nomeCampoAtivo.empty() && !isIdentifier(p.nomeCampoAtivo))
        throw core::Exception("The active-flag column name '" + p.nomeCampoAtivo + "' is not an identifier");

    // The query is closed before its text and parameters are replaced.
    closeQuery();
    parameters_ = p.ParametrosSql;
    MontarSqlBase();
    openWithParameters();
    readColumns();
    const int total = static_cast<int>(columns_.size());
    // Multi-select allows one more column, because SEL fills the check column: 11 result columns
    // map to grid columns 0 to 10.
    const int maximum = multiple_ ? 11 : 10;
    if (total > maximum)
        throw core::Exception("The search result has " + std::to_string(total) + " columns; the grid shows at most " +
                              std::to_string(maximum));
    // SEL must come first because it is bound to the check column.
    if (multiple_ && core::UpperCaseAscii(columns_[0]) != "SEL")
        throw core::Exception("In multi-select mode the first column of the search must be SEL, not '" + columns_[0] +
                              "'");
    // For example, multi-select with SEL, ID, NOME leaves 2 data columns, so ResultField must be 1
    // or 2.
    const int totalData = multiple_ ? total - 1 : total;
    if (resultPosition() < 1 || resultPosition() > totalData)
        throw core::Exception("ResultField " + std::to_string(resultPosition()) + " is outside the " +
                              std::to_string(totalData) + " data columns of the search result");

    // The active filter needs a real column: the one named, or ATIVO when the result has it.
    activeColumn_ = columnIndex(columns_, core::UpperCaseAscii(p.nomeCampoAtivo.empty() ? "ATIVO" : p.nomeCampoAtivo));
    // A missing column that was named raises; a missing default ATIVO only turns the filter off.
    if (activeColumn_ < 0 && !p.nomeCampoAtivo.empty())
        throw core::Exception("The active-flag column '" + p.nomeCampoAtivo + "' is not a column of the search result");
    activeField_ = activeColumn_ >= 0 ? columns_[activeColumn_] : std::string();
    pnlAtivo->setVisible(activeColumn_ >= 0);
    pnlMultiplasSelecao->setVisible(multiple_);

    widgets::TableView& resultControl = *cxGrid1DBTableView1;
    for (int column = selectionColumn; column <= gridActiveColumn; ++column) {
        // Single mode shifts by one: grid column 0 gets -1 and grid column 1 shows result column
        // 0. Multi-select maps one to one. Grid columns past the result get -1.
        const int source = multiple_ ? column : column - 1;
        resultControl.bindColumn(column, source >= 0 && source < total ? source : -1);
    }
    if (activeColumn_ >= 0)
        resultControl.bindColumn(gridActiveColumn, activeColumn_);

    fillFields(columns_, 1);
    if (activeColumn_ >= 0)
        removeFromList(core::UpperCaseAscii(activeField_));
    // The last bound data column is hidden when an active flag is present: callers put it last.
    const int shown = ComboBox1->count() + (multiple_ ? 0 : 1);
    // In single mode shown is the number of listed fields plus one. For example, 3 listed fields
    // give a shown of 4, so grid columns 1 to 3 show and 4 to 9 are hidden.
    resultControl.setColumnVisible(selectionColumn, multiple_);
    for (int column = 1; column <= lastDataColumn; ++column)
        resultControl.setColumnVisible(column, column < shown);
    resultControl.setColumnVisible(gridActiveColumn, false);
    if (multiple_)
        resultControl.setColumnCaption(selectionColumn, "");
    // In multi-select mode SEL is still in the list at this point, so it counts toward the limit
    // of three.
    resultControl.setAutoWidth(ComboBox1->count() <= 3);
    if (multiple_)
        removeFromList("SEL");

    selectField(p.DefaultField);
    selectOperator(p.DefaultOperator);
    Panel1->setVisible(true);
    B_Localiza->setVisible(true);
    Pesquisar1->enabled = true;
    tag = 1;
}

// With ResultField 2, single mode reads result column 1, while multi-select reads column 2,
// because SEL occupies column 0.
int TF_PesquisaGlobal5Report::resultColumn() const { return multiple_ ? resultPosition() : resultPosition() - 1; }

std::vector<std::string> TF_PesquisaGlobal5Report::selectedValues() {
    sql::Dataset& d = dataset();
    const int column = resultColumn();
    std::vector<std::string> values;
    if (!multiple_) {
        values.push_back(d.isEmpty() ? std::string() : d.field(column).asString());
        return values;
    }
    d.first();
    for (int line = 0; line < d.recordCount(); ++line) {
        // With a single row its check mark is ignored and that row is always returned; with more
        // rows, only checked rows are returned.
        if (d.recordCount() > 1 && !cxGrid1DBTableView1->isChecked(line, selectionColumn))
            continue;
        d.moveTo(line);
        values.push_back(d.field(column).asString());
    }
    return values;
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    // With an active column and neither box ticked, only the message is shown and no search runs.
    if (activeColumn_ >= 0 && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        widgets::messageDlg(statusChoiceMessage, widgets::MessageKind::Information, widgets::mbOK);
        return;
    }
    // The base text is rebuilt before each search, so the filter lines of the previous search do
    // not pile up.
    MontarSqlBase();
    widgets::HourglassCursor hourglass;
    applyFilter();
    if (activeColumn_ >= 0) {
        const std::string field = SearchContract::quoted(activeField_);
        // Both boxes ticked add no condition. Only Inativos ticked adds AND with the quoted column
        // = 0.
        if (chkAtivos->isChecked() && chkInativos->isChecked())
            query_.addLine("");
        else
            query_.addLine(" AND " + field + (chkAtivos->isChecked() ? " = 1 " : " = 0 "));
    }
    openWithParameters();
    // The base form's auto-pick runs unless it is suppressed, as FormShow does while it resets the
    // boxes.
    if (!noAutoPick())
        autoPick();
}

void TF_PesquisaGlobal5Report::FormShow() {
    SearchForm::FormShow();
    {
        // Resetting the boxes filters as their clicks do, but picks no row by itself.
        ScopedFlag noChoice(noAutoPick_);
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
    }
    // This search runs after the flag is restored, with both boxes back at their starting state.
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick() {
    sql::Dataset& d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    if (multiple_)
        cxGrid1DBTableView1->setChecked(d.recNo(), selectionColumn, true);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::mark(MarkAction markAction) {
    sql::Dataset& d = dataset();
    if (!d.active() || d.isEmpty())
        return;
    widgets::TableView& resultControl = *cxGrid1DBTableView1;
    const int current = d.recNo();
    // Grid rows are walked in display order and mapped to their dataset lines; Invert flips each
    // line's own mark.
    for (int gridRow = 0; gridRow < resultControl.rowCount(); ++gridRow) {
        const int line = resultControl.datasetRow(gridRow);
        d.moveTo(line);
        const bool checked = markAction == MarkAction::SelectAll  ? true
                             : markAction == MarkAction::ClearAll ? false
                                                                  : !resultControl.isChecked(line, selectionColumn);
        resultControl.setChecked(line, selectionColumn, checked);
    }
    // The record that was current before marking is made current again.
    d.moveTo(current);
}

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

}  // namespace formkit
