#pragma once

#include <string>

namespace benchsupport {

// The demo database of `labels` labels the benchmarks read, built once and kept in `folder`: one file per size,
// day and host schema (a hash of the schema's SQL), so a changed schema builds a new file. `rebuild` removes a
// kept file first. Says on standard output whether it built or reused the file; returns its path.
std::string demoDatabase(const std::string& folder, int labels, bool rebuild = false);

}  // namespace benchsupport
