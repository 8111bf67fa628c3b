/*
 * Configures the shared grid search form for the current single-select dialog. The traits keep
 * their defaults except the in-memory copy flag, which only the protected constructor lets a
 * descendant choose. Open prepares the search with the caller's SQL, order field and parameters.
 * It then runs the dialog modally and reads the confirmed row, with the query closed on every
 * exit.
 */
#include "formkit/TF_PesquisaGlobal5.h"

namespace formkit {

namespace {

GridFormTraits traits(bool inMemoryCopy) {
    GridFormTraits m;
    m.frame.inMemoryCopy = inMemoryCopy;
    return m;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(const std::string& databaseName, QWidget* owner)
    : TF_PesquisaGlobal5(owner, databaseName, false) {}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner, const std::string& databaseName, bool inMemoryCopy)
    : GridSearchForm(owner, databaseName, traits(inMemoryCopy)) {
    setName("F_PesquisaGlobal5");
    setFormClass("TF_PesquisaGlobal5");
}

core::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                       pgStyle Style, const std::string& OrderField,
                                       const formkit::ParametrosSql& ParametrosSql) {
    struct QueryCloser {
        TF_PesquisaGlobal5& form;
        // Runs on the Null return, on the value return, and when prepare or showModal throws.
        ~QueryCloser() { form.closeQuery(); }
    } closeButton{*this};
    prepare(SQL, ResultField, DefaultField, DefaultOperator, Style == pgStyle::pgWordSearch, OrderField, ParametrosSql);
    if (showModal() != widgets::ModalResult::OK || dataset().isEmpty())
        return core::Variant::null();
    // ResultField 3 reads field index 2 of the row that is current when the dialog closes.
    return dataset().field(ResultField - 1).value();
}

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

}  // namespace formkit
