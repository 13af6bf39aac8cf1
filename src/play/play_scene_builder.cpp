/*
 * Creates the play objects in code, copies the scene values into them and connects them by plain
 * pointers. The piece library comes first, since it is the one step that can fail; after it the
 * factory, board, tray, drag view, hint, tutorial and hub are made under one inactive root.
 * Objects made early get their pointers to later ones as soon as those exist, which is why some
 * links are set well below the object they belong to. Activating the root is the last step, so
 * code that runs on waking finds the links in place. WireAutoPlay is separate because a driver can
 * also be added to a scene that already runs.
 */
#include "play/play_scene_builder.h"

#include <cstdlib>

#include "game/cube_model_unit.h"
#include "game/grid_controller.h"
#include "game/main_game_controller.h"
#include "game/pattern_factory.h"
#include "game/rules/pattern_table_loader.h"
#include "game/rules/piece_library.h"
#include "platform/engine/data_paths.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "play/auto_play.h"
#include "play/ground_view.h"
#include "play/hint_controller.h"
#include "play/next_viewer_ctr.h"
#include "play/next_viewer_md.h"
#include "play/plane_view_ctr.h"
#include "play/tutorial_controller.h"

namespace play {

std::string DefaultPatternTablePath() { return engine::DataPaths::PatternTable(); }

// Null means failure, with the reason in `error`. A file that can't be read or parsed is reported
// before an unsupported board size.
std::shared_ptr<const game::PieceLibrary> LoadPieceLibrary(const std::string& path, int numberRow, int numberCol,
                                                           std::string& error) {
    game::PatternTableLoad load = game::PatternTableLoader::LoadFile(path);
    if (!load.table) {
        // The loader's own message is preferred; the general one with the path is used only if it
        // left none.
        error = load.error.empty() ? "pattern table " + path + " could not be read" : load.error;
        return nullptr;
    }
    // The library is built for one board size, so the size has to be supported before the
    // constructor runs.
    if (!game::BoardMask::Supports(numberRow, numberCol)) {
        error = "board size not supported";
        return nullptr;
    }
    // The table is moved into the library, so `load` must not be used for it afterwards.
    return std::make_shared<const game::PieceLibrary>(std::move(*load.table), numberRow, numberCol);
}

// `out` is cleared first, and the failing exit comes before any object is created. After a false
// result the scene is unchanged and the pointers in `out` are null.
bool BuildPlayObjects(engine::GameObject* sceneRoot, const PlaySceneValues& v, PlayObjects& out, std::string& error) {
    out = {};
    std::shared_ptr<const game::PieceLibrary> library = v.library;
    // A library handed in is used as it is, without the loading and size checks, so it should have
    // been built for the same numberRow and numberCol.
    if (!library) {
        const std::string path = v.patternTablePath.empty() ? DefaultPatternTablePath() : v.patternTablePath;
        library = LoadPieceLibrary(path, v.numberRow, v.numberCol, error);
        if (!library) {
            // The reason is logged as well as returned, so it shows up even if the caller drops
            // `error`.
            engine::Log::Error(error);
            return false;
        }
    }
    out.library = library;

    // The hub stays inactive until every reference is set, so its Awake sees them.
    engine::GameObject* root = engine::GameObject::Create("Play", sceneRoot);
    root->SetActive(false);
    out.root = root;

    // Block pool and piece shapes.
    engine::GameObject* factoryObj = engine::GameObject::Create("PatternFactory", root);
    auto* factory = factoryObj->AddComponent<game::Brava_PatternFactory>();
    for (int i = 0; i < game::kTypesCount; ++i) {
        const game::Types type = game::TypesAt(i);
        // A type missing from the table has index below 0 and gets no shape. The cells stored are
        // those at 0 turns.
        if (library->Table().IndexOf(type) >= 0) factory->SetShape(type, library->Cells(type, 0));
    }
    // Copied into locals so that the lambda holds its own values. The factory keeps the lambda
    // beyond this call, when a reference to `v` could already dangle.
    const float speedRotate = v.speedRotate, durationScaleEffect = v.durationScaleEffect, durationDrop = v.durationDrop;
    // Block timings are set here, at the one place where the factory's blocks are made, so a new
    // per-block value from PlaySceneValues belongs in this lambda.
    factory->cubeTemplate = [speedRotate, durationScaleEffect, durationDrop](engine::GameObject* parent) {
        engine::GameObject* obj = game::Brava_PatternFactory::MakeDefaultBlock(parent);
        auto* unit = obj->GetComponent<game::Brava_CubeModelUnit>();
        unit->speedRotate = speedRotate;
        unit->durationScaleEffect = durationScaleEffect;
        unit->durationDrop = durationDrop;
        return obj;
    };
    out.factory = factory;

    // Board.
    engine::GameObject* gridObj = engine::GameObject::Create("Grid", root);
    auto* grid = gridObj->AddComponent<game::Brava_GridController>();
    // The size must match the one the library was made for, as both the grid and the piece masks
    // count cells by it.
    grid->numberCol = v.numberCol;
    grid->numberRow = v.numberRow;
    grid->waitDelete = v.waitDelete;
    grid->waitPerUnit = v.waitPerUnit;
    grid->durationGray = v.durationGray;
    grid->nonGray = v.nonGray;
    grid->halfGray = v.halfGray;
    grid->fullGray = v.fullGray;
    grid->waitUnit = v.waitUnit;
    grid->pattemCreater = factory;
    out.grid = grid;

    // Tray and its slots.
    engine::GameObject* trayObj = engine::GameObject::Create("NextViewer", root);
    auto* tray = trayObj->AddComponent<Brava_NextViewerCtr>();
    tray->pattemTableObj = library.get();
    // The raw pointer above is for use, this shared one for ownership: it keeps the library alive
    // after the caller lets go of PlayObjects.
    tray->pattemTableOwner = library;
    tray->grid = grid;
    tray->pattemCreater = factory;
    // Board and tray point at each other, so this link can be set only now that the tray exists.
    grid->playSide = tray;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slotObj = engine::GameObject::Create("Slot" + std::to_string(i), trayObj);
        // The default positions are 3 apart in x (1.5, 4.5, 7.5), the same as the default touch
        // width of 3.0. Change the two together.
        slotObj->transform().SetPosition(v.slotPositions[static_cast<size_t>(i)]);
        auto* collider = slotObj->AddComponent<engine::BoxCollider2D>();
        collider->size = v.slotTouchSize;
        auto* view = slotObj->AddComponent<Brava_NextViewerMd>();
        // The index equals the place in listView and in out.slots, so a slot number means the same
        // slot everywhere.
        view->index = i;
        view->scale = v.slotScale;
        view->duration = v.slotDuration;
        view->durationLight = v.slotDurationLight;
        view->grid = grid;
        view->pattemCreater = factory;
        tray->listView[static_cast<size_t>(i)] = view;
        out.slots[static_cast<size_t>(i)] = view;
        // Registers the slots as "slot0", "slot1" and "slot2" for lookup by name; renaming them
        // breaks whoever asks for these names.
        engine::TapTargets::Register("slot" + std::to_string(i), slotObj);
    }
    out.tray = tray;

    // Shadow and dragged piece.
    engine::GameObject* groundObj = engine::GameObject::Create("GroundView", root);
    auto* groundView = groundObj->AddComponent<GroundView>();
    out.groundView = groundView;
    engine::GameObject* planeObj = engine::GameObject::Create("PlaneView", root);
    auto* plane = planeObj->AddComponent<Brava_PlaneViewCtr>();
    plane->scale = v.dragScale;
    plane->scaleSmall = v.dragScaleSmall;
    plane->distanceTouch = v.distanceTouch;
    plane->duration = v.dragDuration;
    plane->speedMoveDrop = v.speedMoveDrop;
    plane->grid = grid;
    plane->nextViewerCtr = tray;
    plane->pattemCreater = factory;
    plane->groundView = groundView;
    out.planeView = plane;
    // The slots were made before the drag view, so they get their pointer to it in a second pass.
    // The same happens with the tutorial below.
    for (Brava_NextViewerMd* view : tray->listView) view->planeView = plane;
    tray->planeView = plane;

    // Hint.
    engine::GameObject* hintObj = engine::GameObject::Create("Hint", root);
    out.hint = hintObj->AddComponent<Brava_HintController>();
    tray->hint = out.hint;
    plane->hint = out.hint;

    // Tutorial and its finger.
    engine::GameObject* tutObj = engine::GameObject::Create("Tutorial", root);
    auto* tutorial = tutObj->AddComponent<Brava_TutorialController>();
    engine::GameObject* finger = engine::GameObject::Create("Finger", tutObj);
    auto* fingerRender = finger->AddComponent<engine::SpriteRenderer>();
    fingerRender->sprite = "finger";
    fingerRender->size = {1.2f, 1.2f};
    fingerRender->sortingOrder = 20;
    // Hidden from the start; the tutorial switches the finger on when a step opens.
    finger->SetActive(false);
    tutorial->finger = finger;
    tutorial->durationMoveShort = v.durationMoveShort;
    tutorial->durationScale = v.durationScale;
    tutorial->durationMoveUp = v.durationMoveUp;
    tutorial->durationMoveDown = v.durationMoveDown;
    tutorial->grid = grid;
    tutorial->pattemCreater = factory;
    tutorial->tray = tray;
    tutorial->planeView = plane;
    tutorial->hint = out.hint;
    tray->tutorial = tutorial;
    plane->tutorial = tutorial;
    for (Brava_NextViewerMd* view : tray->listView) view->tutorial = tutorial;
    out.tutorial = tutorial;

    // The hub.
    engine::GameObject* hubObj = engine::GameObject::Create("MainGameController", root);
    // The hub is filled after everything it points to has been made. The debug functions and
    // WireAutoPlay reach the play side through these fields.
    auto* hub = hubObj->AddComponent<game::Brava_MainGameController>();
    hub->pattemCreater = factory;
    hub->nextViewerCtr = tray;
    hub->grid = grid;
    hub->planeViewCrt = plane;
    hub->groundView = groundView;
    hub->helpCtr = out.hint;
    hub->tutorial = tutorial;
    // The same tray object as nextViewerCtr, held in a second field.
    hub->playSide = tray;
    // These three come from the caller and may be null, so users of the hub have to test them.
    hub->colorControl = v.colorControl;
    hub->scoreCtr = v.scoreCtr;
    hub->screenCtr = v.screenCtr;
    out.hub = hub;

    if (v.autoplay) {
        engine::GameObject* autoObj = engine::GameObject::Create("AutoPlay", root);
        auto* autoPlay = autoObj->AddComponent<Brava_AutoPlay>();
        autoPlay->timeScale = v.autoplayTimeScale;
        autoPlay->strongPolicy = v.autoplayStrong;
        // Must follow the hub's assignments above, because it copies the pointers the hub holds at
        // this moment.
        WireAutoPlay(*autoPlay, *hub);
        out.autoPlay = autoPlay;
    }

    // Nothing may be wired after this line if code that runs on waking depends on it.
    root->SetActive(true);
    return true;
}

// Copies pointers only; timeScale and strongPolicy are left to the caller. The hub's fields must
// be set beforehand, or the driver receives nulls.
void WireAutoPlay(Brava_AutoPlay& driver, game::Brava_MainGameController& hub) {
    driver.grid = hub.grid;
    driver.nextViewerCtr = hub.nextViewerCtr;
    driver.planeView = hub.planeViewCrt;
    driver.tutorial = hub.tutorial;
    driver.gameCtr = &hub;
}

}  // namespace play
