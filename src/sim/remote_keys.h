#pragma once
#include <map>
#include <string>
#include <vector>

namespace sim {

// Which part of the program reads a remote key: the puzzle rules (played by
// the simulator itself, and by the game), the rest of the game or the SDK
// (ads and the like, which only the ad economy's sessions of the real game
// feel), or nothing at all.
enum class KeyReader { Unknown, Rules, Game, Sdk, Nothing };

KeyReader ReaderOf(const std::string& key);

// A remote key something reads, with its default and what it tunes.
struct KeyEntry {
    std::string key;
    KeyReader reader = KeyReader::Unknown;
    std::string defaultText;  // "" when the default is empty
    std::string tunes;
};

// Every key the rules, the game or the SDK read, rules first, with the game
// parameters' initial values as their defaults.
std::vector<KeyEntry> ReadKeys();

// The table --list-keys prints.
std::string KeyListing();

// The key something reads that is nearest to `key` by edit distance.
std::string NearestKey(const std::string& key);

// Why `value` cannot be given to `key` in a run of this kind, or "" when it
// can: an unknown key (with the nearest known one), a key nothing reads, a
// key only the real game reads in a rules-only run, or a malformed value.
std::string CheckRemoteValue(const std::string& key, const std::string& value, bool economy);

// Every key and value of a configuration checked; the first fault, or "".
std::string CheckRemoteValues(const std::map<std::string, std::string>& values, bool economy);

}  // namespace sim
