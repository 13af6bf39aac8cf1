/*
 * Both lookups scan one shared table, so name and key convert back and forth as long as each
 * appears in a single row.
 */
#include "platform/engine/keys.h"

namespace engine {

namespace {
const struct {
    const char* name;
    Key key;
} kNames[] = {{"1", Key::Digit1},    {"2", Key::Digit2},   {"3", Key::Digit3}, {"tab", Key::Tab},
                  {"shift+tab", Key::BackTab}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
                  {"down", Key::Down},   {"enter", Key::Enter}, {"space", Key::Space}, {"esc", Key::Escape}};
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    for (const auto& k : kNames)
        if (name == k.name) return k.key;
    // Matching is exact and case-sensitive: "Tab" finds nothing.
    return std::nullopt;
}

const char* KeyName(Key key) {
    for (const auto& k : kNames)
        if (key == k.key) return k.name;
    // Reached by a Key that has no row in kNames.
    return "?";
}

}  // namespace engine
