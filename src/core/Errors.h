#pragma once

#include <stdexcept>
#include <string>

// Failures that reach the user's standard error box carry their message text as is.
class EListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
