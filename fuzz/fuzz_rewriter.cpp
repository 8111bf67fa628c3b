// The tokenizer and the rewriter over any statement text: a translation or a database error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/sql/engine/Rewriter.h"
#include "platform/sql/engine/Tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        sql::engine::Tokenizer::tokenize(text);
    } catch (const core::Exception&) {
    }
    // The host's schemas; names of them with a routine's shape count as routines, so calls are rewritten too.
    static const sql::engine::Rewriter rewriter(
        [](const std::string& name) {
            return name == "KIRVO" || name == "KIRVO_FIS" || name == "KIRVO_VEN" || name == "KIRVO_MAT" ||
                   name == "KIRVO_PCP" || name == "KIRVO_PEC";
        },
        [](const std::string& name) { return name.rfind("KIRVO.PKG_", 0) == 0 || name == "KIRVO.SO_NUMERO"; });
    try {
        rewriter.rewrite(text);
    } catch (const core::Exception&) {
    }
    return 0;
}
