#pragma once

#include <QChar>

namespace widgets {
class Form;
}

namespace formkit {

// What Enter does in a memo of the form.
enum class EnterNoMemo {
    LineBreak,   // the memo gets its line break
    NextControl  // Enter moves on, as from any other control
};

// The kit's Enter handling, for a form's key-press handler (key preview on). Other keys are left alone.
// With a data grid focused, its selected column moves one to the right, from the last visible column back
// to the first, and the key goes on to the grid. Otherwise, unless a memo keeps its Enter, the key is
// dropped and the focus moves to the next control in tab order. Grids and editors of the component pack
// count as neither data grids nor memos.
void EnterKey(widgets::Form& form, QChar& key, EnterNoMemo memo);

}  // namespace formkit
