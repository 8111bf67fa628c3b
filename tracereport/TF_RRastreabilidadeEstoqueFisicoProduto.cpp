/*
 * Builds the R200 filter form and runs its look-ups. Each code trio is tied together by name: the
 * control's name without its three-letter prefix gives the base that finds its box, button and
 * description. F3 in a box clicks its button, the button opens the grid search, and a chosen row
 * goes back into the box and is validated as if the box were left. Leaving a box validates its
 * code and, for the company, reloads the default warehouse. The view and print buttons read the
 * panel into an R200Filter and hand it to runReport together with this form as the R200Panel it
 * writes back to.
 */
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
#include "tracereport/Connection.h"
#include "tracereport/R200CodeLookup.h"
#include "tracereport/R200Lookups.h"
#include "tracereport/Routines.h"

namespace tracereport {

TF_RRastreabilidadeEstoqueFisicoProduto* F_RRastreabilidadeEstoqueFisicoProduto = nullptr;

namespace {
// The trio's base name: the control's name without its three-letter prefix.
std::string baseNameOf(const QObject& control) { return control.objectName().toStdString().substr(3); }

std::string lookupFailure(const std::string& base) { return "Falha na pesquisa do Campo (" + base + ")."; }
}  // namespace

TF_RRastreabilidadeEstoqueFisicoProduto::TF_RRastreabilidadeEstoqueFisicoProduto(QWidget* owner)
    : formkit::TCF_Print_Form7(owner) {
    setName("F_RRastreabilidadeEstoqueFisicoProduto");
    setFormClass("TF_RRastreabilidadeEstoqueFisicoProduto");
    setCaption("R200 - Rastreabilidade - Estoque Físico Produto");

    createFilterPanel();
    bindEvents();
    edtEmpresa->setFocus();
}

void TF_RRastreabilidadeEstoqueFisicoProduto::B_VisualizaClick(QObject& Sender) {
    formkit::TCF_Print_Form7::B_VisualizaClick(Sender);
    if (!runReport)
        throw core::Exception("The R200 report run is not available in this build");
    R200Filter filter = Filter();
    // Preview and print differ only by which button sent the click.
    runReport(filter, *this, &Sender == static_cast<QObject*>(B_Visualiza));
}

widgets::Edit& TF_RRastreabilidadeEstoqueFisicoProduto::codeEdit(const std::string& base) const {
    auto* edit = find<widgets::Edit>("edt" + base);
    if (!edit)
        throw core::Exception("R200: no box edt" + base);
    return *edit;
}

std::string TF_RRastreabilidadeEstoqueFisicoProduto::storedCode(const std::string& base) const {
    const auto found = storedCodes_.find(base);
    // A box edited since its look-up no longer matches the remembered text, so no stored form is
    // returned for it.
    if (found == storedCodes_.end() || found->second.typed != core::Trim(codeEdit(base).text()))
        return {};
    return found->second.stored;
}

void TF_RRastreabilidadeEstoqueFisicoProduto::edtKeyDown(QObject& Sender, int& Key, Qt::KeyboardModifiers) {
    // Only F3 is handled; every other key passes through untouched.
    if (Key != Qt::Key_F3)
        return;
    const std::string base = baseNameOf(Sender);
    // Anything that fails during the button's click lands here and is shown under the field's
    // name. That includes the search itself and the validation that follows a choice.
    try {
        auto* button = find<widgets::SpeedButton>("btn" + base);
        if (button)
            button->click();
    } catch (const core::EAbort&) {
        // ValidaCampo has already warned before throwing EAbort, so here the field is only named.
        widgets::messageDlg(lookupFailure(base), widgets::MessageKind::Error, widgets::mbOK);
    } catch (const std::exception& e) {
        // The database's reason under the field's name.
        const std::string reason = e.what();
        widgets::messageDlg(lookupFailure(base) + (reason.empty() ? "" : "\n" + reason), widgets::MessageKind::Error,
                            widgets::mbOK);
    } catch (...) {
        widgets::messageDlg(lookupFailure(base), widgets::MessageKind::Error, widgets::mbOK);
    }
}

void TF_RRastreabilidadeEstoqueFisicoProduto::btnClick(QObject& Sender) {
    // The sender is one of the btn controls. The search is built from the panel's values as they
    // are now.
    auto& button = static_cast<widgets::SpeedButton&>(static_cast<QWidget&>(Sender));
    AbrePesquisa(button, R200Lookups::search(baseNameOf(Sender), Filter()));
}

void TF_RRastreabilidadeEstoqueFisicoProduto::AbrePesquisa(widgets::SpeedButton& button,
                                                           const std::optional<R200Statement>& search) {
    // A base with no search, an empty statement or a disabled button leaves the box untouched.
    if (!search || search->sql.empty() || !button.isEnabled())
        return;
    widgets::Edit& edit = codeEdit(baseNameOf(button));
    setActiveControl(&edit);
    if (!formkit::F_PesquisaGlobal7Report)
        throw core::Exception("The grid search dialog F_PesquisaGlobal7Report does not exist");
    formkit::TF_PesquisaGlobal7Report& dialog = *formkit::F_PesquisaGlobal7Report;
    dialog.parametrosPesquisa.Sql = search->sql;
    dialog.parametrosPesquisa.ParametrosSql = search->parameters;
    // A search that fails reaches the caller: F3 names the field, a click the application's handler.
    const auto choice = dialog.Open(true);
    // A cancelled dialog or an empty row changes nothing. Otherwise the first column of the chosen
    // row becomes the box's text.
    if (!choice || choice->empty())
        return;
    edit.setText(choice->front());
    // Validates exactly as leaving the box would, which also reloads the warehouse when the box is
    // the company.
    edtExit(edit);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::edtExit(QObject& Sender) {
    const std::string base = baseNameOf(Sender);
    widgets::Edit& edit = codeEdit(base);
    // Only bases that have a look-up query are validated; any other box keeps whatever was typed.
    if (R200Lookups::query(base, Filter()))
        ValidaCampo(edit);
    // Leaving the company box always reloads its default warehouse, even when the box is empty,
    // and that reload validates the warehouse box in turn.
    if (&edit == static_cast<widgets::Edit*>(edtEmpresa))
        CarregaAlmoxarifadoPadrao(edtEmpresa->Value());
}

void TF_RRastreabilidadeEstoqueFisicoProduto::ValidaCampo(widgets::Edit& codeEdit) {
    const std::string base = baseNameOf(codeEdit);
    auto* description = find<widgets::Label>("txt" + base);
    const std::string text = core::Trim(codeEdit.text());
    // The old stored form is dropped first, so an emptied or failed look-up never leaves a stale
    // one behind.
    storedCodes_.erase(base);
    if (text.empty() || text == "0") {
        // The second-to-last letter of the base decides, as the screen always did.
        description->setCaption(base.size() >= 2 && base[base.size() - 2] == 'a' ? "<Todas>" : "<Todos>");
        // A tag of 0 marks that no code was chosen; Filter reads the tag as the code's key.
        codeEdit.tag = 0;
        widgets::Application::instance().processMessages();
        return;
    }
    const std::optional<R200Found> found = R200CodeLookup::find(base, Filter(), text);
    if (!found) {
        widgets::messageDlg(R200CodeLookup::notFoundMessage(base), widgets::MessageKind::Warning, widgets::mbOK);
        description->setCaption("");
        codeEdit.tag = 0;
        // EAbort after the warning ends the caller's handling, so for the company box the
        // warehouse reload that edtExit would do next does not run.
        throw core::EAbort();
    }
    description->setCaption(found->description);
    codeEdit.tag = found->key;
    // Only look-ups that return a stored form are remembered; storedCode gives it back only while
    // the box's trimmed text is unchanged.
    if (found->stored)
        storedCodes_[base] = {text, *found->stored, static_cast<double>(found->key)};
    widgets::Application::instance().processMessages();
}

void TF_RRastreabilidadeEstoqueFisicoProduto::CarregaAlmoxarifadoPadrao(double company) {
    double warehouse = 0;
    {
        sql::Query query(DBXConnection);
        query.setSqlText(R200Lookups::defaultWarehouse());
        // A company of 0 falls back to the session's current company.
        query.paramByName("CODIGO_EMPRESA").setAsFloat(company != 0 ? company : EmpresaAtual().toDouble());
        query.open();
        if (!query.isEmpty() && !query.fieldByName("ALMOXARIFADO_PADRAO").isNull())
            warehouse = query.fieldByName("ALMOXARIFADO_PADRAO").asFloat();
        query.close();
    }
    edtAlmoxarifado->SetValue(warehouse);
    // Runs the warehouse box's exit handling so that its description and tag follow the new value.
    edtExit(*edtAlmoxarifado);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setStockDaysTo(double days) { edtDiasEstoqueFim->SetValue(days); }

void TF_RRastreabilidadeEstoqueFisicoProduto::setBaseDate(core::TDateTime value) { edtDataBase->setValue(value); }

void TF_RRastreabilidadeEstoqueFisicoProduto::setProductionDateFrom(core::TDateTime value) {
    edtDataProducaoIni->setValue(value);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setProductionDateTo(core::TDateTime value) {
    edtDataProducaoFim->setValue(value);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setSlaughterDateFrom(core::TDateTime value) {
    edtDataAbateIni->setValue(value);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::setSlaughterDateTo(core::TDateTime value) {
    edtDataAbateFim->setValue(value);
}

void TF_RRastreabilidadeEstoqueFisicoProduto::focusControl(const std::string& name) {
    QWidget* control = findControl(name);
    // An unknown name, a hidden control or a disabled control is ignored.
    if (control && control->isVisible() && control->isEnabled())
        setActiveControl(control);
}

}  // namespace tracereport
