#pragma once
#include "effects/rotate_z.h"

namespace effects {

// Spins its object about its local Y axis at `speed` degrees a second.
class RotateY : public RotateZ {
protected:
    int Axis() const override { return 1; }
};

}  // namespace effects
