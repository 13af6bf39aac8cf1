#pragma once
#include <memory>

namespace json {
class JsonValue;
}

namespace kernel {

// A static game data asset the kernel registers by its runtime type. A
// remote overlay copies it and applies a JSON object over the copy.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual std::unique_ptr<DataAsset> Clone() const = 0;
    // Field by field: members absent from `object` keep their values.
    virtual void ApplyJson(const json::JsonValue& object) = 0;
};

}  // namespace kernel
