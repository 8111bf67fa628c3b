#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace host {

// Runs a plug-in's report form without a person: the report call shows the form, the steps act on it
// in order once it is shown (from inside its modal loop when it is modal), and then the form is closed.
// Every dialog the form opens meanwhile is answered (DialogWatcher). A failing step or a form that never
// showed ends the run with a ScriptError saying why: the message the form showed in that step, if any,
// else the step's own error. A message of a step that did what it was asked is a warning the run goes
// past.
class ScriptedReport {
public:
    using Step = std::function<void(QWidget& form)>;

    // `formName`: the objectName of the report form among the application's top-level windows.
    explicit ScriptedReport(std::string formName) : formName_(std::move(formName)) {}

    // `what` names the step in the error text ("--set EdtProduto=7").
    void addStep(std::string what, Step step);
    // A window the steps open on purpose (a preview window), left alone like the form.
    void keepWindow(std::string name) { kept_.push_back(std::move(name)); }

    // Calls `show` (the report call), runs the steps and closes the form. A modeless form is found after
    // the call returns. Raises ScriptError; the report call's own exceptions propagate.
    void run(const std::function<void()>& show, bool modal);
    // The messages the last run went past, each with the step that showed it.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    struct Named {
        std::string what;
        Step step;
    };

    std::vector<Named> steps_;
    std::string formName_;
    std::vector<std::string> kept_;
    std::vector<std::string> warnings_;
};

}  // namespace host
