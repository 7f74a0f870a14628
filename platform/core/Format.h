#pragma once
// Number formatting for texts the player reads.

#include <cstdio>
#include <string>

namespace ms {

/// The default decimal form of a single-precision float: up to seven significant digits, no trailing
/// zeros (3 -> "3", 2.9f -> "2.9", 0.6000006f -> "0.6000006").
inline std::string FormatFloat(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace ms
