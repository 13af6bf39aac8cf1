#pragma once
#include "platform/engine/component.h"

namespace screens {

// Keeps its object alive across scene loads.
class KeepCamvas : public engine::Component {
public:
    void Awake() override;
};

}  // namespace screens
