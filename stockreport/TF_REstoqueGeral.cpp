/*
 * Builds the EST03 form and starts its runs. The constructor creates the filter, lower and
 * grouping panels first, because event binding and the Tab order both need those controls to
 * exist. A toolbar click reads the filter from the controls. A refused value shows a warning and
 * puts the focus back on its box; otherwise the filter, the form as Est03Panel and the preview
 * flag go to runReport.
 */
#include "stockreport/TF_REstoqueGeral.h"

#include <optional>

#include "hostdb/HostRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/SpeedButton.h"
#include "stockreport/Est03RefusedCodes.h"

namespace stockreport {

// Starts null; nothing in this file sets it.
TF_REstoqueGeral* F_REstoqueGeral = nullptr;

TF_REstoqueGeral::TF_REstoqueGeral(widgets::LanguageDispatcher* language, QWidget* owner)
    : formkit::TF_Print_Form5(language, owner) {
    setName("F_REstoqueGeral");
    setFormClass("TF_REstoqueGeral");
    setCaption("EST03 - Estoque Físico de Produto Acabado");

    createFilterPanel();
    createLowerPanels();
    createGroupingPanel();
    bindEvents();
    defineTabOrder();

    for (const char* line : {"select imprime_lote_abate_testeira", "  from kirvo_pcp.parametros p",
                             " where p.codigo_empresa = :codigo_empresa"})
        Q_Parametros.addLine(line);
    // The form width is 669; the height starts at 718.
    resize(formWidth, 718);
}

void TF_REstoqueGeral::setStockDaysTo(const std::string& text) { EdtDiasEstoqueFim->setText(text); }

void TF_REstoqueGeral::setWarehouse(const std::string& text) { Edt_Almoxarifado->setText(text); }

void TF_REstoqueGeral::focusControl(const std::string& name) {
    // The name comes from a refused value, such as "edt_empresa". Focus moves only to a control
    // that exists, is visible and is enabled.
    QWidget* control = findControl(name);
    if (control && control->isVisibleTo(this) && control->isEnabled())
        setActiveControl(control);
}

void TF_REstoqueGeral::Imprime_Visualiza(QObject& sender) {
    // Moving the focus first runs the exit check of the box being left. A code refused there
    // aborts this action before the filter is read.
    setActiveControl(edtEspecieMovimento);
    if (!runReport)
        throw core::Exception("EST03: no report run is bound to the form");
    // Optional, because the filter is only assigned inside the try.
    std::optional<Est03Filter> filter;
    try {
        filter = readFilter();
    } catch (const RefusedValue& refused) {
        widgets::messageDlg(refused.what(), widgets::MessageKind::Warning, widgets::mbOK);
        focusControl(refused.control());
        return;
    }
    // Preview is true only for a click on B_Visualiza; any other sender prints.
    runReport(*filter, *this, &sender == B_Visualiza);
}

void TF_REstoqueGeral::FormShow(QObject& sender) {
    // Index 14 of cmbQuebra is "por Camara e Endereço", so the address panel shows only for that
    // grouping.
    ConfiguraPainelCamaraEndereco(cmbQuebra->itemIndex() == 14);
    formkit::TF_Print_Form5::FormShow(sender);
    CarregaAlmoxarifadoPadrao(edt_empresa->text());
    rgTipoRelatorioClick(*rgTipoRelatorio);
    ConfiguraPainelLote(hostdb::EmpresaAtual(Data_Base).toDouble());
}

}  // namespace stockreport
