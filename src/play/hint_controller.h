#pragma once
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"

namespace game {
class Brava_CubeModelUnit;
}

namespace play {

// The ghost of a piece on the board cells where it should go.
class Brava_HintController : public engine::Component {
public:
    // Template of one ghost cell; when empty a plain faint block is used.
    engine::ObjectTemplate groundTemplate;
    std::vector<engine::GameObject*> listBlockActive;
    std::vector<engine::GameObject*> listBlockDisable;

    // Ghost of `listBlock` with its anchor on (row = posValid.y, col = posValid.x).
    void ShowHelp(const std::vector<game::Brava_CubeModelUnit*>& listBlock, engine::Vec2 posValid);
    void HideAllBlock();
    engine::GameObject* GetBlock();
    void SetBlock(engine::GameObject* block);

    // The cells (row, col) under the shown ghosts.
    std::vector<std::pair<int, int>> Cells() const;
    int CreatedCount() const { return created_; }

private:
    int created_ = 0;
};

}  // namespace play
