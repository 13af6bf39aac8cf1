#pragma once
#include <map>
#include <string>

namespace sim {

// Which program reads a remote key: the puzzle rules (the game parameters,
// played by the simulator itself) or only the SDK (ads and the like, which
// only the ad economy's sessions of the real game feel).
enum class KeyReader { Unknown, Rules, SdkOnly };

KeyReader ReaderOf(const std::string& key);

// Why `value` is no value of `key`, or "" when it is one. `economy`: keys
// only the SDK reads are welcome.
std::string CheckRemoteValue(const std::string& key, const std::string& value, bool economy);

// Every known key's value of a configuration checked; the first fault, or
// "". Keys the simulator does not know pass through to the game unread.
std::string CheckRemoteValues(const std::map<std::string, std::string>& values);

}  // namespace sim
