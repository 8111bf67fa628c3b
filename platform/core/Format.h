#pragma once

#include <cstdint>
#include <string>

namespace core {

// The library's format settings: fixed to pt-BR.
struct FormatSettings {
    char decimalSeparator = ',';
    char thousandSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
    std::string shortDateFormat = "dd/mm/yyyy";
    std::string longTimeFormat = "hh:nn:ss";
};

FormatSettings& formatSettings();  // one per library copy

// Text to number with the locale's decimal separator; leading/trailing blanks allowed.
// Bad text raises EConvertError "'<text>' is not a valid floating point value" / "... integer value".
double StrToFloat(const std::string& text);
bool TryStrToFloat(const std::string& text, double& value);
int64_t StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int64_t& value);

std::string IntToStr(int64_t value);
std::string FloatToStr(
    double value);  // up to 15 significant digits, locale decimal separator, no exponent for usual magnitudes

// Pattern formatting: sections "positive;negative;zero", '0' and '#' digit places, ',' thousands,
// '.' decimal point, quoted literals; output uses the locale separators.
std::string FormatFloat(const std::string& pattern, double value);

}  // namespace core
