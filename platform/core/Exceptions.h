#pragma once

#include <stdexcept>
#include <string>

namespace core {

// Every error of the system is an exception carrying the text a user reads.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// A text that does not read as the number or date asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the database; the message is the database's own text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// The silent abort: ends the current action and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

}  // namespace core
