#pragma once
#include "platform/engine/component.h"
#include "sdk/kernel/service_type.h"

namespace kernel {

// Base of every SDK service. The kernel registers each under GetThisType(),
// starts it once through CheckRegister() and waits until it reports itself
// Initialized.
class BaseService : public engine::Component {
public:
    // The registry key; the object's own runtime type unless a service is
    // meant to be found under its base type.
    virtual ServiceType GetThisType() const { return ServiceType(typeid(*this)); }
    virtual bool Initialized() const { return initialized_; }
    virtual void SetInitialized(bool value) { initialized_ = value; }
    // The service's own start-up; may finish later.
    virtual void Register() {}
    virtual void OnKernelLoaded() {}

    // Starts the service the first time only.
    void CheckRegister() {
        if (_register) return;
        _register = true;
        Register();
    }
    bool registered() const { return _register; }

private:
    bool initialized_ = false;
    bool _register = false;
};

}  // namespace kernel
