#pragma once

#include <string>

namespace core {

// Days since 1899-12-30; the fraction is the time of day. The database keeps dates in the same unit.
using TDateTime = double;

TDateTime EncodeDate(int year, int month, int day);  // raises EConvertError on a bad date
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
TDateTime RoundToSecond(TDateTime value);  // the one conversion used between clock, text and database

TDateTime Now();   // local time, rounded to the second
TDateTime Date();  // today, no time of day

// Format patterns: d dd m mm yy yyyy h hh n nn s ss z zzz, '/' and ':' as the locale's separators,
// quoted literals ('...' or "...").
std::string FormatDateTime(const std::string& format, TDateTime value);
std::string DateToStr(TDateTime value);            // short date format "dd/mm/yyyy"
std::string DateTimeToStr(TDateTime value);        // "dd/mm/yyyy hh:nn:ss"; the time is left out when it is midnight
TDateTime StrToDate(const std::string& text);      // "dd/mm/yyyy", raises EConvertError
TDateTime StrToDateTime(const std::string& text);  // "dd/mm/yyyy[ hh:nn[:ss]]", raises EConvertError

}  // namespace core
