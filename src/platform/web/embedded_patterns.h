#pragma once
#include <string_view>

namespace web {

// The game's pattern table (data/patterns.txt), compiled into the module at
// build time: the page reads no files.
std::string_view EmbeddedPatterns();

}  // namespace web
