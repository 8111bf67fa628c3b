/*
 * Handles Enter on a form. In a data grid, Enter moves to the next visible column. In a memo, with
 * QuebraLinha, the key stays for a line break. Anywhere else the key is swallowed and the focus
 * moves to the next control.
 */
#include "formkit/TeclaEnter.h"

#include "platform/widgets/Control.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"

namespace formkit {

namespace {

// The next visible column to the right, wrapping to the first; hidden columns (a row id) are skipped.
void proximaColuna(widgets::DataGrid& grid) {
    // Example: 4 columns, column 3 selected, column 0 hidden: column 0 is skipped and column 1 is
    // selected. With no columns the loop never runs; with no visible column the selection stays.
    const int total = grid.columnCount();
    int coluna = grid.selectedColumn();
    for (int passo = 0; passo < total; ++passo) {
        coluna = (coluna + 1) % total;
        if (grid.columnVisible(coluna)) {
            grid.setSelectedColumn(coluna);
            return;
        }
    }
}

}  // namespace

void TeclaEnter(widgets::Form& form, QChar& key, EnterNoMemo memo) {
    if (key != QChar(widgets::keyEnter))
        return;
    QWidget* ativo = form.activeControl();
    widgets::Control* controle = widgets::controlOf(ativo, &form);
    // In a grid, the key is not nulled.
    if (auto* grid = dynamic_cast<widgets::DataGrid*>(controle)) {
        proximaColuna(*grid);
        return;
    }
    if (memo == EnterNoMemo::QuebraLinha && dynamic_cast<widgets::Memo*>(controle))
        return;
    // The key is nulled so the control never receives the Enter.
    key = QChar();
    form.selectNext(ativo, true);
}

}  // namespace formkit
