/*
 * Each call builds a fresh GenerationRun and returns the Document it produces.
 */
#include "platform/report/Generator.h"

#include "platform/report/GenerationRun.h"

namespace report {

Generator::Generator(Report& report) : report_(report) {}

Document Generator::generate() {
    // Without a set moment, the clock is read anew per call.
    GenerationRun run(report_, printMoment_ ? *printMoment_ : core::Now());
    run.setProgress(progress_);
    return run.execute();
}

}  // namespace report
