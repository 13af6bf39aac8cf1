#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/engine/math_types.h"

namespace engine {
class GameObject;
}
namespace effects {
class Brava_ColourCtr;
class Brava_ScreenController;
}  // namespace effects
namespace screens {
class Brava_ScoreController;
}
namespace game {
class Brava_GridController;
class Brava_MainGameController;
class Brava_PatternFactory;
class PieceLibrary;
}  // namespace game

namespace play {

class Brava_AutoPlay;
class Brava_HintController;
class Brava_NextViewerCtr;
class Brava_NextViewerMd;
class Brava_PlaneViewCtr;
class Brava_TutorialController;
class GroundView;

// Every value of the play side that the main scene sets, in one place.
struct PlaySceneValues {
    // Board: 10 x 10, the block of cell (row, col) at world (col, row).
    int numberCol = 10;
    int numberRow = 10;
    float waitDelete = 0.05f;
    // Two frames a block at 60 Hz; the special clear's 1.25 x makes it three.
    float waitPerUnit = 0.03f;
    float durationGray = 0.3f;
    float nonGray = 0.0f;
    float halfGray = 0.55f;
    float fullGray = 1.0f;
    float waitUnit = 0.008f;

    // Blocks.
    float speedRotate = 540.0f;
    float durationScaleEffect = 0.1f;
    float durationDrop = 0.06f;

    // Tray: three slots under the board.
    std::array<engine::Vec3, 3> slotPositions{{{1.5f, -2.6f, 0}, {4.5f, -2.6f, 0}, {7.5f, -2.6f, 0}}};
    float slotScale = 0.55f;
    float slotDuration = 0.22f;
    float slotDurationLight = 0.3f;
    engine::Vec2 slotTouchSize{3.0f, 3.2f};

    // Dragged piece.
    float dragScale = 0.94f;
    float dragScaleSmall = 0.55f;
    float distanceTouch = 2.2f;
    float dragDuration = 0.14f;
    float speedMoveDrop = 45.0f;

    // Tutorial finger.
    float durationMoveShort = 0.3f;
    float durationScale = 0.15f;
    float durationMoveUp = 0.8f;
    float durationMoveDown = 0.45f;

    // The pattern table data file; empty for the one shipped with the game.
    std::string patternTablePath;
    // A table already loaded (tests); used instead of the file when set.
    std::shared_ptr<const game::PieceLibrary> library;

    // Screen-side components of the scene, handed to the hub before it
    // wakes (it fits the camera to the board then); may be left empty.
    effects::Brava_ColourCtr* colorControl = nullptr;
    screens::Brava_ScoreController* scoreCtr = nullptr;
    effects::Brava_ScreenController* screenCtr = nullptr;

    // Adds the self-playing driver (never in the normal game).
    bool autoplay = false;
    int autoplayTimeScale = 1;
    bool autoplayStrong = false;  // the strong tray search instead of the first fit
};

// What the builder made, for the screens and the app to hold on to.
struct PlayObjects {
    engine::GameObject* root = nullptr;
    game::Brava_MainGameController* hub = nullptr;
    game::Brava_GridController* grid = nullptr;
    game::Brava_PatternFactory* factory = nullptr;
    Brava_NextViewerCtr* tray = nullptr;
    std::array<Brava_NextViewerMd*, 3> slots{};
    Brava_PlaneViewCtr* planeView = nullptr;
    GroundView* groundView = nullptr;
    Brava_HintController* hint = nullptr;
    Brava_TutorialController* tutorial = nullptr;
    Brava_AutoPlay* autoPlay = nullptr;
    std::shared_ptr<const game::PieceLibrary> library;  // also kept by the tray
};

// Builds the play side of the main scene under `sceneRoot`: block pool,
// board, tray and slots, dragged piece and shadow, hint, tutorial and
// finger, and the hub `Brava_MainGameController`. Nothing is started: the
// screen hub (or SceneStart) runs the start-up order. False, with one line
// in `error`, when the pattern table cannot be loaded.
bool BuildPlayObjects(engine::GameObject* sceneRoot, const PlaySceneValues& values, PlayObjects& out,
                      std::string& error);

// Hands an autoplay driver the play components of the hub's scene.
void WireAutoPlay(Brava_AutoPlay& driver, game::Brava_MainGameController& hub);

// The shipped pattern table, loaded and validated once per call.
std::shared_ptr<const game::PieceLibrary> LoadPieceLibrary(const std::string& path, int numberRow, int numberCol,
                                                           std::string& error);

// The shipped pattern table's path.
std::string DefaultPatternTablePath();

}  // namespace play
