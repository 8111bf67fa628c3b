#pragma once

#include <memory>
#include <string>

#include "platform/sql/engine/Session.h"

namespace benchsupport {

// The demo database of `labels` labels the benchmarks read, built once and kept in `folder`: one file per size,
// day and host schema (a hash of the schema's SQL), so a changed schema builds a new file. `rebuild` removes a
// kept file first. Says on standard output whether it built or reused the file; returns its path.
std::string demoDatabase(const std::string& folder, int labels, bool rebuild = false);

// The owner's session on a demo database, allowed to see the companies the demo's user sees: the reports'
// "Todas" keeps to the companies the session's user may see, so the benchmarks print what that user prints.
std::unique_ptr<sql::engine::Session> openDemoAsOwner(const std::string& path);

}  // namespace benchsupport
