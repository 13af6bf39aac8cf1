#pragma once
#include "platform/json/json_value.h"

namespace app::bridge {

// The dump fields of what the player sees, read from the drawn objects:
// "cells", "floating", "praise", "texts", "panelAlpha", "removed", "held",
// "shadow" and "buttons".
void AddViewFields(json::JsonValue& dump);

}  // namespace app::bridge
