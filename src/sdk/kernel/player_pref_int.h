#pragma once
#include <functional>
#include <string>

namespace kernel {

// One stored int under a key (0 when absent). Writing the stored value again
// changes nothing and notifies nobody.
class PlayerPrefInt {
public:
    explicit PlayerPrefInt(std::string name) : _name(std::move(name)) {}

    int Value() const;
    void SetValue(int value);
    // Stored value != 0; setting writes 1 or 0.
    bool BoolValue() const { return Value() != 0; }
    void SetBoolValue(bool value);

    const std::string& name() const { return _name; }
    // Called with the newly stored value.
    std::function<void(int)> OnChanged;

private:
    std::string _name;
};

}  // namespace kernel
