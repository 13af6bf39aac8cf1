#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/json_value.h"

namespace promo {

// Remote promotion lists are small; anything far larger is refused unread.
inline const json::JsonLimits kRemoteJsonLimits{256u * 1024u, 16, 20000};

// The text of a scalar JSON value: a string as it is, a number as written,
// a boolean as "true"/"false". Null, arrays and objects have none.
bool ScalarText(const json::JsonValue& value, std::string& out);

// A decimal integer with optional sign and surrounding white space, inside
// the int range; nothing else.
std::optional<int> ParseDecimalInt(std::string_view text);

}  // namespace promo
