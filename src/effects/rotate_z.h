#pragma once
#include "platform/engine/component.h"

namespace effects {

// Spins its object about a local axis at `speed` degrees a second.
class RotateZ : public engine::Component {
public:
    float speed = 90;
    bool randomDirect = false;
    void OnEnable() override;
    void Update() override;
    int direction() const { return direct_; }

protected:
    // 2 = z, 1 = y.
    virtual int Axis() const { return 2; }

private:
    int direct_ = 1;
};

}  // namespace effects
