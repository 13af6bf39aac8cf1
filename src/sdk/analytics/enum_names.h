#pragma once
#include <cassert>
#include <cstddef>
#include <string>

#include "platform/engine/log.h"

namespace analytics_detail {

// Looks a value's wire text up in a table indexed by the value's number.
// A value outside the table is a caller's mistake: assert in debug builds;
// in release builds one log line and "" so the event still goes out.
template <std::size_t N>
std::string NameAt(const char* const (&table)[N], int index, const char* enumName) {
    if (index >= 0 && static_cast<std::size_t>(index) < N && table[index] != nullptr) {
        return table[index];
    }
    assert(false && "enumeration value outside its vocabulary");
    engine::Log::Error(std::string("Unknown value ") + std::to_string(index) + " of " + enumName);
    return {};
}

}  // namespace analytics_detail
