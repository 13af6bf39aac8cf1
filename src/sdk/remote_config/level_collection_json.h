#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/remote_config/int_key_condition.h"
#include "sdk/remote_config/string_by_condition.h"

namespace remote_config {

// Reads a level collection's remote JSON: {"data":[{"key":n,"value":v},...]}.
// Other members are ignored and a missing "data" reads as no entries; text
// that is not such an object gives nothing and the reason in `error`.
namespace level_collection_json {

std::optional<std::vector<IntKeyCondition>> ParseInt(std::string_view text, std::string* error);
std::optional<std::vector<StringByCondition>> ParseString(std::string_view text, std::string* error);

}  // namespace level_collection_json

}  // namespace remote_config
