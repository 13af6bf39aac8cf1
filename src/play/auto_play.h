#pragma once
#include <optional>
#include <vector>

#include "game/rules/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace game {
class Brava_GridController;
class Brava_MainGameController;
}

namespace play {

class Brava_NextViewerCtr;
class Brava_NextViewerMd;
class Brava_PlaneViewCtr;
class Brava_TutorialController;

// A driver that plays the game by itself through the dragged-piece
// controller's virtual pointer, restarting after each lost game.
class Brava_AutoPlay : public engine::Component {
public:
    int timeScale = 1;
    // In a normal game: the strong tray search (game::StrongPolicy) picks
    // the slot and the cell instead of the first fit.
    bool strongPolicy = false;
    game::Brava_GridController* grid = nullptr;
    Brava_NextViewerCtr* nextViewerCtr = nullptr;
    Brava_PlaneViewCtr* planeView = nullptr;
    Brava_TutorialController* tutorial = nullptr;
    // Starts the next game when no game-over screen takes try again.
    game::Brava_MainGameController* gameCtr = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Games restarted by the driver (soak runs watch it).
    int restarts = 0;

private:
    engine::Routine Loop();
    struct Choice {
        Brava_NextViewerMd* view = nullptr;
        game::Vec2 target{};
    };
    std::optional<Choice> ChooseStrong() const;
    engine::Routine MovePointer(engine::Vec2 to);

    std::vector<engine::Vec2> offsets_;
    game::Vec2 target_{};
    engine::Vec2 startPoint_{}, endPoint_{};
    float elapsed_ = 0;
    float length_ = 0.7f;
};

}  // namespace play
