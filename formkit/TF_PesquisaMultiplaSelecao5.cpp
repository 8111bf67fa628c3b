/*
 * Multi-row search dialog built on GridSearchForm with multiple selection on and rowid hiding off,
 * plus a select-all button added to the toolbar. Open prepares the query, shows the window modally
 * and, on OK, gathers the text of column ResultField from the grid's marked rows. The query is
 * closed on every way out of Open. The destructor clears the global pointer only while it still
 * names this window, so freeing another instance leaves it alone.
 */
#include "formkit/TF_PesquisaMultiplaSelecao5.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStyle>

#include "platform/widgets/Colors.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

GridFormTraits traits() {
    GridFormTraits m;
    m.hideRowid = false;  // this form never attached the hiding to its query
    m.multipleSelection = true;
    return m;
}

}  // namespace

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(const std::string& databaseName, QWidget* owner)
    : GridSearchForm(owner, databaseName, traits()) {
    setName("F_PesquisaMultiplaSelecao5");
    setFormClass("TF_PesquisaMultiplaSelecao5");
    QPalette isBlank = palette();
    isBlank.setColor(QPalette::Window, widgets::clWhite());
    setPalette(isBlank);
    setAutoFillBackground(true);
    B_SelecionarTudo = new widgets::SpeedButton(this, "B_SelecionarTudo", "Selecionar &Tudo");
    B_SelecionarTudo->setGlyph(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Inserted before the toolbar's last widget: with three widgets, count() - 1 is 2, so the
    // button becomes the third and the old last one moves to fourth.
    toolbar_->insertWidget(toolbar_->count() - 1, B_SelecionarTudo);
    B_SelecionarTudo->onClick = [this](QObject&) { B_SelecionarTudoClick(); };
}

TF_PesquisaMultiplaSelecao5::~TF_PesquisaMultiplaSelecao5() {
    // Only this instance's own registration is cleared, so a newer window assigned to the global
    // keeps it.
    if (F_PesquisaMultiplaSelecao5 == this)
        F_PesquisaMultiplaSelecao5 = nullptr;
}

std::optional<std::vector<std::string>> TF_PesquisaMultiplaSelecao5::Open(const std::string& SQL, int ResultField,
                                                                          int DefaultField, int DefaultOperator,
                                                                          pgStyleMultiplaSelecao Style,
                                                                          const std::string& OrderField,
                                                                          const formkit::ParametrosSql& ParametrosSql) {
    // Runs closeQuery from its destructor, so the query closes on a cancel, on a normal return and
    // when prepare, showModal or reading the rows throws.
    struct QueryCloser {
        TF_PesquisaMultiplaSelecao5& form;
        ~QueryCloser() { form.closeQuery(); }
    } closeButton{*this};
    // Only the word-search style turns on the boolean passed to prepare; the single style passes
    // false.
    prepare(SQL, ResultField, DefaultField, DefaultOperator,
            Style == pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, OrderField, ParametrosSql);
    if (showModal() != widgets::ModalResult::OK)
        return std::nullopt;
    std::vector<std::string> list;
    const std::vector<int> checkedRows = DBGrid1->markedRows();
    // With no marks, a one-row result still yields that row's value; with two or more rows and no
    // marks, the list stays empty.
    if (checkedRows.empty() && dataset().recordCount() == 1)
        list.push_back(textAt(0, ResultField));
    // Marked rows are read in the order markedRows returns them.
    for (int line : checkedRows)
        list.push_back(textAt(line, ResultField));
    return list;
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick() {
    // Marks every row, then moves the dataset to its last record.
    DBGrid1->markAll();
    dataset().last();
}

TF_PesquisaMultiplaSelecao5* F_PesquisaMultiplaSelecao5 = nullptr;

}  // namespace formkit
