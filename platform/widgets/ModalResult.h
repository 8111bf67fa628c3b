#pragma once

namespace widgets {

// Result of a modal form or a message dialog; the numbers are those of the platform's dialog results.
enum class ModalResult {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10,
    Close = 11
};

}  // namespace widgets
