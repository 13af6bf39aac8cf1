#pragma once
#include <optional>
#include <vector>

#include "game/rules/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class Camera;
}
namespace game {
class Brava_CubeModelUnit;
class Brava_GridController;
class Brava_PatternFactory;
}  // namespace game

namespace play {

class Brava_HintController;
class Brava_NextViewerCtr;
class Brava_TutorialController;
class GroundView;

// Moves a piece from the tray to the board under the finger: snapping to
// the nearest cell, shadow, line preview, then the drop or the flight back.
class Brava_PlaneViewCtr : public engine::Component {
public:
    enum class State : int { Free = 0, Drag = 1 };

    engine::Camera* camera = nullptr;
    float scale = 0.92f;
    float scaleSmall = 0.5f;
    float distanceTouch = 2.0f;
    float duration = 0.15f;
    float speedMoveDrop = 40.0f;

    std::vector<game::Brava_CubeModelUnit*> listBlock;
    std::vector<engine::Vec2> listBlockLocalPos;
    engine::Vec3 startPos{};
    int selected = -1;
    State state = State::Free;
    bool isScaling = false;
    bool groundAcepted = false;
    game::Vec2 cellAcepted{};
    std::optional<game::Vec2> lastResetFillCel;
    game::Vec2 cellTutAcepted{};
    bool isAuto = false;
    engine::Vec2 faceMousePos{};
    float timeCheck = 0;

    game::Brava_GridController* grid = nullptr;
    Brava_NextViewerCtr* nextViewerCtr = nullptr;
    game::Brava_PatternFactory* pattemCreater = nullptr;
    GroundView* groundView = nullptr;
    // The hint a drop hides and the tutorial a drop advances; set by the
    // scene builder.
    Brava_HintController* hint = nullptr;
    Brava_TutorialController* tutorial = nullptr;

    void Update() override;

    void SetPattem(const std::vector<game::Brava_CubeModelUnit*>& listBlock0, engine::Vec3 pos, int select,
                   float viewScale);
    void Drag();
    void CheckPlace();
    void PlacePattemGround();
    void SetAllBlock();
    engine::Vec2 GetFixedMousePos() const;

    // A flight back is still running (its copies are given back at its end).
    bool IsReturning() const { return returning_; }
    // The last piece placed: its slot, shape, turns and anchor cell, for the
    // developer view of its landing.
    struct Placed {
        int slot = -1;
        int type = 0;
        int turns = 0;
        game::Vec2 anchor{};
    };
    const Placed& lastPlaced() const { return lastPlaced_; }

private:
    void CheckGround();
    void FailedDrop();
    void SuccessfulDrop();
    void FinishReturn();
    void GiveBackCopies();
    void PlaceBlocks(engine::Vec2 centre, float size);
    engine::Routine ScaleUpRoutine();
    engine::Routine ReturnRoutine(engine::Vec2 from);

    engine::RoutineHandle ScaleUpAnim_;
    engine::RoutineHandle returnAnim_;
    bool returning_ = false;
    int returnSlot_ = -1;
    Placed lastPlaced_;
};

}  // namespace play
