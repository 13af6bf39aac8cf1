#pragma once
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class AsyncOperation;
}

namespace screens {

// Loads the main scene in the background and lets it in after a wait.
class Brava_LoadingCtr : public engine::Component {
public:
    float duration = 2.5f;
    float minDuration = 1;
    float delayStart = 0;
    float delay = 0;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    static void PolicyBtn();

private:
    engine::Routine LoadMain();
};

}  // namespace screens
