#pragma once
#include "platform/json/json_value.h"

namespace promo::debug {

// What the promotion shows, for state dumps:
// {"panelShown", "isLoaded", "big": slot, "small": [slot...], "listView": [icon...], "rowWidth"}
// with slot = {"title", "storeUrl", "loaded", "picture"} and
// icon = {"app_name", "type_app", "storeUrl", "picture"}. Null when no panel
// and no row exist.
json::JsonValue MoreAppDump();

}  // namespace promo::debug
