#pragma once

#include <functional>
#include <string>

#include "stockreport/Est03Events.h"

class QWidget;

namespace report {
class Report;
}

namespace stockreport {

class Est03Sources;
class Est03Panel;
struct Est03RunState;
struct Est03Filter;

// One EST03 run, behind both toolbar buttons (Imprime_Visualiza): checks the filter, stages the value lists
// in KIRVO.CLAUSULA_IN, sets the flags and header texts, refuses the Data Base option when the stock cannot
// support it, opens the break's summary query and previews or prints its layout. Messages go through the
// message dialogs; a check that fails stops the run without a report, leaving done what was done.
class Est03Run {
public:
    struct Services {
        Est03Events::Services events;                  // logo and database user for the headers
        std::function<void(report::Report&)> preview;  // shows the report in a preview window, modally
        std::function<void(report::Report&)> print;    // sends it to the printer
    };

    // filter is the panel's value (the run rewrites its maximum days and storage code as it rewrites the
    // panel); runState is what the queries' handlers read. Both outlive the run.
    Est03Run(Est03Filter& filter, Est03RunState& runState, Est03Panel& panel, Est03Sources& sources, Services services);

    void run(bool preview);

private:
    bool checkCodes();
    // Shows the warning, moves the focus to the control and answers false: the run stops.
    bool refuse(const char* message, const char* control);
    bool ValidaPeriodos();
    bool ValidaDiasEstoque();
    void stageLists();
    void stageMix();
    bool checkBaseDate();
    void deliver(bool preview);

    Est03Filter& filter_;
    Est03RunState& runState_;
    Est03Panel& panel_;
    Est03Sources& sources_;
    Services services_;
};

// A run of the EST03 report on the host's database, as the screen's buttons start it: the report's queries
// for this run, the headers' logo and user from the host, the preview window owned by owner (preview) or
// the printer. Everything the run creates dies with the call; the preview is modal.
void runEst03(Est03Filter& filter, Est03Panel& panel, bool preview, QWidget* owner);

}  // namespace stockreport
