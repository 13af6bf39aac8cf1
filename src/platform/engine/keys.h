#pragma once
#include <optional>
#include <string>

namespace engine {

// The keys keyboard play answers to. Backends map their own key codes here;
// scripts name them (`KeyFromName`).
enum class Key { Digit1, Digit2, Digit3, Tab, BackTab, Left, Right, Up, Down, Enter, Space, Escape };

// "1", "2", "3", "tab", "shift+tab", "left", "right", "up", "down",
// "enter", "space", "esc".
std::optional<Key> KeyFromName(const std::string& name);
// The name a script gives the key.
const char* KeyName(Key key);

}  // namespace engine
