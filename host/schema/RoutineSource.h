#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sql/engine/Catalog.h"

namespace host {

// A stored routine as written in a file of host/schema/routines: a first line
//   -- FUNCTION|PROCEDURE <QUALIFIED.NAME>(<PARAM>, ...)
// then comment lines that document it, then the body: one SELECT for a function, statements separated
// by lines holding only "/" for a procedure. Parameters appear in the body as :PARAM binds.
struct RoutineSource {
    std::string name;  // upper case, qualified: "KIRVO.PKG_KIRVO.GET_EMPRESA"
    sql::engine::RoutineKind kind = sql::engine::RoutineKind::Function;
    std::vector<std::string> params;  // upper case, in call order
    std::string body;                 // without the leading comment lines, line ends as LF

    // Raises core::Exception naming the file when the header is missing or malformed or the body empty.
    static RoutineSource parse(std::string_view fileName, std::string_view text);
};

}  // namespace host
