#pragma once
#include "game/rules/types.h"
#include "game/rules/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/math_types.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
}
namespace game {
class Brava_GridController;
class Brava_PatternFactory;
}

namespace play {

class Brava_HintController;
class Brava_NextViewerCtr;
class Brava_PlaneViewCtr;

// The scripted first game: five boards, one prescribed piece and cell each,
// the ghost of the move and a finger showing it.
class Brava_TutorialController : public engine::Component {
public:
    enum class State : int { Step0 = 0, Step1, Step2, Step3, Step4, Step5, Step6 };

    engine::GameObject* finger = nullptr;
    float durationMoveShort = 0.3f;
    float durationScale = 0.15f;
    float durationMoveUp = 0.8f;
    float durationMoveDown = 0.4f;
    State state = State::Step0;
    game::Brava_GridController* grid = nullptr;
    // The block pool, the tray, the dragged piece and the hint each board
    // sets up; set by the scene builder.
    game::Brava_PatternFactory* pattemCreater = nullptr;
    Brava_NextViewerCtr* tray = nullptr;
    Brava_PlaneViewCtr* planeView = nullptr;
    Brava_HintController* hint = nullptr;
    engine::Vec3 normalScale{0.8f, 0.8f, 1};
    engine::Vec3 smallScale{0.66f, 0.66f, 1};

    void Preload();
    void Show();
    void Next();
    void StartFinger();
    void StopFinger();

    void OpenMap1();
    void OpenMap2();
    void OpenMap3();
    void OpenMap4();
    void OpenMap5();
    void LoadMap1();
    void LoadMap2();
    void LoadMap3();

    engine::Routine StartMoveFinger(engine::Vec3 startPos, engine::Vec3 targetPos);

    static const char* StateName(State s);

private:
    void OpenMap(int slot, game::Types type, int turns, game::Vec2 anchor, engine::Vec3 fingerTarget);
    void AddBlock(int row, int col);
    void Finish();
    engine::Routine After(float seconds, int map);
    void SetFingerScale(engine::Vec3 s);
    // The finger the tutorial cannot run without.
    void RequireFinger() const;

    engine::RoutineHandle FingerMove;
    engine::RoutineHandle step_;
    engine::Vec3 fingerStart_{};
    engine::Vec3 fingerTarget_{};
};

}  // namespace play
