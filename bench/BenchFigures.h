#pragma once

// One measured figure per line on standard output, for scripts/run-bench to collect:
//
//   FIGURE <name> <value> <unit> <comparison> <target>
//
// <name> has no blanks; <comparison> is "<", "<=" or "-" (no target, then <target> is "-" too). The benchmarks
// print their readable report as before; these lines come on top of it.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline void figure(const std::string& name, double value, const std::string& unit, const std::string& comparison = "-",
                   double target = 0) {
    if (comparison == "-")
        std::printf("FIGURE %s %.3f %s - -\n", name.c_str(), value, unit.c_str());
    else
        std::printf("FIGURE %s %.3f %s %s %g\n", name.c_str(), value, unit.c_str(), comparison.c_str(), target);
    std::fflush(stdout);
}

// The smallest of a run's times: the one least disturbed by other work on the machine.
inline double best(std::vector<double> values) {
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// A report run's clicks, wall clock and CPU: to the first preview page (target under 1 s) and to the complete
// PDF (under 10 s); the targets belong to the size the run is judged at (withTargets).
inline void clickFigures(const std::string& name, bool withTargets, const std::vector<double>& firstPage,
                         const std::vector<double>& firstPageCpu, const std::vector<double>& pdf,
                         const std::vector<double>& pdfCpu) {
    const std::string compare = withTargets ? "<" : "-";
    figure(name + ".first_page", best(firstPage), "s", compare, 1.0);
    figure(name + ".first_page.cpu", best(firstPageCpu), "s");
    figure(name + ".pdf", best(pdf), "s", compare, 10.0);
    figure(name + ".pdf.cpu", best(pdfCpu), "s");
}

}  // namespace bench
