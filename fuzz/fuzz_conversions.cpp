// Number and date text conversions over any text: the library's pt-BR conversions and format patterns,
// and the database's TO_NUMBER/TO_CHAR/TO_DATE. A value or a conversion error, never a crash.
// Input: the first 8 bytes are a number (when there are 8), the rest the text; the text also serves as
// a format pattern.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/sql/engine/OracleFormat.h"

namespace {

template <class Call>
void attempt(Call call) {
    try {
        call();
    } catch (const core::Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double number = 0;
    if (size >= sizeof number) {
        std::memcpy(&number, data, sizeof number);
        data += sizeof number;
        size -= sizeof number;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    namespace oracle = sql::engine::oracle;

    double parsed = 0;
    int64_t whole = 0;
    core::TryStrToFloat(text, parsed);
    core::TryStrToInt(text, whole);
    attempt([&] { core::StrToDate(text); });
    attempt([&] { core::StrToDateTime(text); });
    attempt([&] { core::FormatFloat(text, number); });
    attempt([&] { core::FloatToStr(number); });
    attempt([&] { oracle::parseNumber(text); });  // nothing for a text that is no number; ORA-01426 past the range
    attempt([&] { oracle::toNumber(text); });
    attempt([&] { oracle::formatNumber(number, text); });
    // Dates: the day counts a DATE column can hold (years 1 to 9999).
    if (std::isfinite(number) && number > -693593 && number < 2958466) {
        attempt([&] { core::FormatDateTime(text, number); });
        attempt([&] { oracle::formatDate(number, text); });
    }
    const size_t half = text.size() / 2;
    attempt([&] { oracle::parseDate(std::string_view(text).substr(0, half), std::string_view(text).substr(half)); });
    return 0;
}
