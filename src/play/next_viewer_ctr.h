#pragma once
#include <array>
#include <memory>
#include <vector>

#include "game/play_side.h"
#include "game/rules/drop_outcome.h"
#include "game/rules/game_model.h"
#include "game/rules/pattem_table_obj.h"
#include "game/rules/piece_library.h"
#include "game/rules/types.h"
#include "platform/engine/component.h"

namespace game {
class Brava_CubeModelUnit;
class Brava_GridController;
class Brava_PatternFactory;
}  // namespace game

namespace play {

class Brava_HintController;
class Brava_NextViewerMd;
class Brava_PlaneViewCtr;
class Brava_TutorialController;

// The tray: the three slots showing the model's tray, the deal of new
// pieces when all three are used, the end-of-game test and the fit state of
// every slot. It is also the play side the game hub asks.
class Brava_NextViewerCtr : public engine::Component, public game::Brava_PlaySide {
public:
    // The pattern table with its prepared shapes (shared with the factory).
    const game::PieceLibrary* pattemTableObj = nullptr;
    // Keeps the table alive as long as the tray (the scene) lives.
    std::shared_ptr<const game::PieceLibrary> pattemTableOwner;
    std::array<Brava_NextViewerMd*, 3> listView{};
    game::Types type0 = game::Types::O0, type1 = game::Types::O0, type2 = game::Types::O0;
    std::vector<game::Brava_CubeModelUnit*> listUnit0, listUnit1, listUnit2;

    game::Brava_GridController* grid = nullptr;
    game::Brava_PatternFactory* pattemCreater = nullptr;
    // Siblings the tray clears, asks and starts; set by the scene builder.
    Brava_PlaneViewCtr* planeView = nullptr;
    Brava_HintController* hint = nullptr;
    Brava_TutorialController* tutorial = nullptr;

    void Preload();
    // Deals three pieces that include at least one that fits.
    void GetNewPattems();
    // After a drop: deal when all slots are empty, else test for game over.
    void UpdatePattems();
    void CheckImpossiblePattem();
    void CheckUpdateNewPattem();
    bool IsEmptyAll() const;
    bool IsGameOver() const;
    void CheckGameOver();
    void GrayGameOver();
    bool InvalidAllPattem() const;
    void SetAllBlock();
    // The automatic hint: the ghost of the only remaining move.
    void CheckHelp();

    // Empties one slot (its piece back to the pool, state Null).
    void EmptySlot(int slot);
    // Puts a freshly built piece of `type` with `turns` into a slot and lets
    // it test whether it fits (resume, tutorial, developer tools).
    void PutPiece(int slot, game::Types type, int turns, bool testFit = true);

    // After the model's drop: the slot emptied, then the refill shown or
    // the game over started, then every slot's fit state.
    void ShowDrop(const game::DropOutcome& outcome);

    // The game the board holds (the tray's truth).
    game::GameModel& Model() const;

    // game::Brava_PlaySide
    void PreloadPlay() override;
    void StartTutorial() override;
    void DealNewPattems() override { GetNewPattems(); }
    void ShowModelTray() override;
    void ClearPlay() override;

private:
    void ReturnDealLists();
    void ShowDeal(const game::DealResult& deal);
    void ShowSlot(int slot, game::Types type, int turns);
    void EmptySlotView(int slot);
};

}  // namespace play
