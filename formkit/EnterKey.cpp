/*
 * Handles Enter for a form's key-press handler. With a data grid focused, the grid's selected
 * column moves on and the key is kept. In a memo, when line breaks are asked for, nothing changes.
 * Otherwise the key is cleared and the focus moves to the next control.
 */
#include "formkit/EnterKey.h"

#include "platform/widgets/Control.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Events.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Memo.h"

namespace formkit {

namespace {

// The next visible column to the right, wrapping to the first; hidden columns (a row id) are skipped.
void nextColumn(widgets::DataGrid& grid) {
    const int total = grid.columnCount();
    int column = grid.selectedColumn();
    // The loop takes at most `total` steps, so a grid with no visible column keeps its selection.
    // With zero columns the loop never runs, so the modulo never divides by zero.
    for (int step = 0; step < total; ++step) {
        column = (column + 1) % total;
        if (grid.columnVisible(column)) {
            grid.setSelectedColumn(column);
            return;
        }
    }
}

}  // namespace

void EnterKey(widgets::Form& form, QChar& key, EnterNoMemo memo) {
    if (key != QChar(widgets::keyEnter))
        return;
    QWidget* active = form.activeControl();
    widgets::Control* control = widgets::controlOf(active, &form);
    if (auto* grid = dynamic_cast<widgets::DataGrid*>(control)) {
        nextColumn(*grid);
        return;
    }
    if (memo == EnterNoMemo::LineBreak && dynamic_cast<widgets::Memo*>(control))
        return;
    // The cleared key goes back to the caller, so Enter is not passed on to the control.
    key = QChar();
    form.selectNext(active, true);
}

}  // namespace formkit
