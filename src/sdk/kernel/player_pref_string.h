#pragma once
#include <string>

namespace kernel {

// One stored text under a key. Creation stores the default only when
// nothing is stored yet, so a text stored by an earlier run stays.
class PlayerPrefString {
public:
    PlayerPrefString(std::string name, const std::string& defaultValue);

    // Present and not empty.
    bool Exist() const;
    std::string Value() const;
    // Writes only when the text differs from the stored one.
    void SetValue(const std::string& value);
    void Clear();

    const std::string& name() const { return _name; }

private:
    std::string _name;
};

}  // namespace kernel
