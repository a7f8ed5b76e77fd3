#pragma once

#include <stdexcept>

// A failure the version check does not handle itself; it reaches the check's caller, which
// decides whether the operator hears of it.
class UpdateCheckFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
