#pragma once

#include <span>

namespace host {

// One .sql file of host/schema as compiled into the program.
struct SchemaFile {
    const char* name;  // relative to host/schema: "10_kirvo.sql", "routines/KIRVO.SO_NUMERO.sql"
    const char* text;
};

// The DDL files in name order, then the routine files in name order.
std::span<const SchemaFile> schemaFiles();

}  // namespace host
