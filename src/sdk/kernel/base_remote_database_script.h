#pragma once
#include <typeindex>

#include "platform/engine/component.h"
#include "sdk/kernel/data_asset.h"

namespace kernel {

// A remote overlay of one data asset.
class BaseRemoteDatabaseScript : public engine::Component {
public:
    virtual std::type_index GetDatabaseType() const = 0;
    // The overridden asset, or nullptr.
    virtual DataAsset* GetDatabase() const = 0;
    virtual void Clear() = 0;
    virtual void LoadRemote() = 0;
    virtual void Register(DataAsset* origin) = 0;
};

}  // namespace kernel
