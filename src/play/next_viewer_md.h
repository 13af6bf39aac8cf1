#pragma once
#include <functional>
#include <vector>

#include "game/rules/types.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace game {
class Brava_CubeModelUnit;
class Brava_GridController;
class Brava_PatternFactory;
}  // namespace game

namespace play {

class Brava_PlaneViewCtr;
class Brava_TutorialController;

// One tray slot: shows its piece small and centred, grows it in, hands it
// to the dragged-piece controller when touched and takes it back after a
// failed drop.
class Brava_NextViewerMd : public engine::Component {
public:
    enum class State : int { Null = 0, Show = 1, Hide = 2 };

    int index = 0;
    float scale = 0.5f;
    float duration = 0.25f;
    float durationLight = 0.3f;
    // Grow-in curve, 0 nothing .. 1 full size; may overshoot.
    std::function<float(float)> ac = [](float t) {
        const float u = t - 1.0f;
        return 1.0f + 2.2f * u * u * u + 1.2f * u * u;  // a soft overshoot ending at 1
    };

    game::Types myType = game::Types::O0;
    std::vector<game::Brava_CubeModelUnit*> listBlock;
    std::vector<engine::Vec2> listBlockPos;
    std::vector<engine::Vec2> listBlockLocalPos;
    State state = State::Null;
    int rotateTime = 0;
    bool isScaling = false;

    game::Brava_GridController* grid = nullptr;
    game::Brava_PatternFactory* pattemCreater = nullptr;
    // The dragged piece a touch hands the piece to, and the tutorial whose
    // finger stops then; set by the scene builder.
    Brava_PlaneViewCtr* planeView = nullptr;
    Brava_TutorialController* tutorial = nullptr;

    void SetPattem(std::vector<game::Brava_CubeModelUnit*> listUnit, game::Types type, int numberRotate);
    void RotatePattem(int numberRotate);
    void FixCenterPos();
    void ScalePattem();
    void SetBlockPos(float newScale);
    void ScaleBlock(float newScale);
    void CheckImpossible();
    bool ValidMoreThanOne() const;
    engine::Vec2 PosValid() const;
    bool FitsAnywhere() const;
    void GrayGameOver();
    void SetLight(float alpha);
    void HideAllBlock();
    void ShowAllBlock();
    void SetAllBlock();
    // Stops a running grow-in and puts the piece at full size.
    void SnapToFullSize();

    void OnMouseDown() override;

private:
    engine::Routine ScaleUpRoutine();
    engine::Routine LightRoutine(float from, float to);
    engine::RoutineHandle ScaleUpAnim_;
    engine::RoutineHandle light_;
};

}  // namespace play
