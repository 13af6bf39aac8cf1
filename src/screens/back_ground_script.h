#pragma once
#include "platform/engine/component.h"

namespace screens {

// Shows or hides a background object.
class BackGroundScript : public engine::Component {
public:
    void SetActive(bool active);
    void Reset(bool active) { SetActive(active); }
};

}  // namespace screens
