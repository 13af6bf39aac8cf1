#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"

namespace game {
class Brava_CubeModelUnit;
}

namespace play {

// The placement shadow: where the dragged piece would land.
class GroundView : public engine::Component {
public:
    static constexpr engine::Vec3 vecDown{0, -100, 0};

    engine::ObjectTemplate groundTemplate;
    std::vector<engine::GameObject*> listBlock;
    std::vector<bool> check;

    void Awake() override;
    void SetPattem(const std::vector<game::Brava_CubeModelUnit*>& listUnit, int row, int col);
    void HideFromBlock(int fromIndex);
    void HideAllBlock();
    void OnApplicationPause(bool paused) override;
    // Number of shadow cells in use.
    int ShownCount() const;

private:
    engine::GameObject* MakeCell();
};

}  // namespace play
