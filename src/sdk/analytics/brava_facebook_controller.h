#pragma once
#include <memory>

#include "platform/engine/component.h"

namespace Norva {

// The game's own login component: when created it only makes sure the
// login SDK is initialised and the app activated for its app events.
class Brava_FacebookController : public engine::Component {
public:
    void Awake() override;
    ~Brava_FacebookController() override;

private:
    void InitCallback();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Norva
