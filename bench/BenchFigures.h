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

}  // namespace bench
