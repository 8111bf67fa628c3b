#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace report {

// FormatFloat with memory: a report prints the same few numbers (zeros, small counts) thousands of times in the
// same formats, and parsing the pattern again each time is most of the cost.
class NumberTexts {
public:
    const std::string& format(const std::string& pattern, double value);

private:
    static constexpr size_t kKeptPerPattern = 4096;
    // A report uses a handful of patterns: a short list searched in order beats hashing the pattern each time.
    std::vector<std::pair<std::string, std::unordered_map<uint64_t, std::string>>> byPattern_;
};

}  // namespace report
