#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace widgets {

class Form;

// Acts on the modal forms a test opens: each action given to next() runs once the next form is shown
// inside its own modal loop (from a zero timer), so a test can drive search dialogs and previews. An
// action must end the modal showing (a modal result, close) or open further modal forms. While it
// lives it is the application's modal hook.
class ModalDriver {
public:
    using Action = std::function<void(Form& form)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    void next(Action action);
    int pending() const { return static_cast<int>(actions_.size()); }
    int handled() const { return handled_; }
    // Errors that escaped actions; the form was then given the result Cancel.
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void modalLoop(Form& form);

    std::deque<Action> actions_;
    std::vector<std::string> errors_;
    int handled_ = 0;
};

}  // namespace widgets
