/*
 * Configures the shared grid search form for the older single-select dialog through a traits
 * value. It adds Enter-to-confirm in the grid. Open runs the dialog under a guard that closes the
 * query on every exit.
 */
#include "formkit/TF_PesquisaGlobal2.h"

#include "platform/widgets/DataGrid.h"
#include "platform/widgets/SpeedButton.h"

namespace formkit {

namespace {

GridFormTraits traits() {
    GridFormTraits m;
    // All nine operators, starting with Contains. DefaultOperator in Open indexes this order from
    // 1, so 4 selects Igual.
    m.frame.operators = {Operator::Contains, Operator::StartsWith,     Operator::EndsWith,
                         Operator::Igual,    Operator::Less,           Operator::LessOrEqual,
                         Operator::Greater,  Operator::GreaterOrEqual, Operator::NotEqual};
    m.frame.buttonInPanel = true;
    m.hideRowid = false;
    m.rowidNotListed = false;
    m.autoPick = false;
    return m;
}

}  // namespace

TF_PesquisaGlobal2::TF_PesquisaGlobal2(const std::string& databaseName, QWidget* owner)
    : GridSearchForm(owner, databaseName, traits()) {
    setName("F_PesquisaGlobal2");
    setFormClass("TF_PesquisaGlobal2");
    // Enter in the grid confirms (the grid's menu usually takes the key first).
    DBGrid1->onKeyDown = [this](QObject&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Setting the key to 0 consumes it, so the grid does nothing further with it after the
            // confirmation.
            key = 0;
            B_OK->click();
        }
    };
}

core::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                       pgStyle Style, const formkit::ParametrosSql& ParametrosSql) {
    struct QueryCloser {
        TF_PesquisaGlobal2& form;
        ~QueryCloser() { form.closeQuery(); }
    } closeButton{*this};
    // Only pgWordSearch turns the word search on; the order field is passed empty.
    prepare(SQL, ResultField, DefaultField, DefaultOperator, Style == pgStyle::pgWordSearch, "", ParametrosSql);
    if (showModal() != widgets::ModalResult::OK || dataset().isEmpty())
        return core::Variant::null();
    // ResultField is 1-based, so ResultField 1 reads field 0 of the row the grid left current. A
    // position outside the result has already raised before the dialog showed.
    return dataset().field(ResultField - 1).value();
}

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

}  // namespace formkit
