#pragma once
#include <string>

#include "platform/engine/player_prefs.h"

namespace web {

// A setting as the page's text storage keeps it: its type letter, ':' and
// its text ("i:3", "f:0.5", "s:any text").
class PrefText {
public:
    static std::string Encode(const engine::PrefValue& value);
    // False when the text is not one of ours (a damaged or foreign entry).
    static bool Decode(const std::string& text, engine::PrefValue& out);
};

}  // namespace web
