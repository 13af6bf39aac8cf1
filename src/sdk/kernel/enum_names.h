#pragma once
#include <cstddef>
#include <string>

#include "platform/engine/wiring_assert.h"

namespace kernel {

namespace analytics_detail {

// Looks a value's wire text up in a table indexed by the value's number.
// A value outside the table is a caller's mistake and stops the program.
template <std::size_t N>
std::string NameAt(const char* const (&table)[N], int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < N && table[index] != nullptr) {
        return table[index];
    }
    BP_ASSERT(false, "an enumeration value without a wire text was named");
}

}  // namespace analytics_detail

}  // namespace kernel
