/*
 * Lets the scenario runner and autoplay read and steer the game without knowing its classes.
 * AddDumpFields gathers play, screen, ad and SDK state into one JSON object, while the small
 * functions below mostly forward to the debug helpers of the play module. The settled and popup
 * checks are worked out here from the game state, the shown panels and the ad on screen. Nothing
 * is cached, so an answer holds only for the moment of the call.
 */
#include "app/game_bridge.h"

#include <algorithm>
#include <cmath>

#include "app/main_scene.h"
#include "app/sdk_paths.h"
#include "app/view_dump.h"
#include "game/game_state.h"
#include "play/play_debug.h"
#include "promo/promo_debug.h"
#include "screens/screens_debug.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/kernel/kernel.h"
#include "sdk/remote_config/shared_remote_config_controller.h"

namespace app::bridge {
namespace {
using json::JsonValue;
}

// Adds to the caller's object and leaves its other keys to the caller. Board, tray and hint are
// built first as separate values, then set under their keys, followed by the view fields and the
// SDK side.
void AddDumpFields(JsonValue& dump) {
    JsonValue board = JsonValue::Array();
    for (auto& row : play::debug::BoardRows()) board.Push(JsonValue::String(row));
    JsonValue tray = JsonValue::Array();
    for (auto& slot : play::debug::TraySlots()) {
        JsonValue s = JsonValue::Object();
        // A slot without a type, alpha or scale still gets the key, holding a default JsonValue,
        // so each tray entry has the same five keys.
        s.Set("type", slot.type ? JsonValue::String(*slot.type) : JsonValue());
        s.Set("turns", JsonValue::Number(static_cast<int64_t>(slot.turns)));
        s.Set("state", JsonValue::String(slot.state));
        // Rounded to three decimals so that float noise doesn't show up as a difference between
        // dumps: 0.66667 becomes 667 / 1000 = 0.667.
        s.Set("alpha", slot.alpha ? JsonValue::Number(std::round(static_cast<double>(*slot.alpha) * 1000) / 1000) : JsonValue());
        s.Set("scale", slot.scale ? JsonValue::Number(std::round(static_cast<double>(*slot.scale) * 1000) / 1000) : JsonValue());
        tray.Push(s);
    }
    JsonValue hint = JsonValue::Array();
    for (auto& [r, c] : play::debug::HintCells()) {
        JsonValue cell = JsonValue::Array();
        cell.Push(JsonValue::Number(static_cast<int64_t>(r)));
        cell.Push(JsonValue::Number(static_cast<int64_t>(c)));
        hint.Push(cell);
    }
    dump.Set("state", JsonValue::String(game::Brava_GameState::StateName(game::Brava_GameState::state)));
    dump.Set("typePlay", JsonValue::String(game::Brava_GameState::TypePlayName(game::Brava_GameState::typePlay)));
    dump.Set("tutorial", JsonValue::String(play::debug::TutorialStep()));
    dump.Set("score", JsonValue::Number(static_cast<int64_t>(screens::ScoreInt())));
    dump.Set("scoreText", JsonValue::String(screens::ScoreText()));
    dump.Set("bestText", JsonValue::String(screens::BestText()));
    dump.Set("board", board);
    dump.Set("tray", tray);
    dump.Set("hint", hint);
    JsonValue panels = JsonValue::Array();
    for (auto& p : screens::ShownPanels()) panels.Push(JsonValue::String(p));
    dump.Set("panels", panels);
    dump.Set("muted", JsonValue::Bool(screens::Muted()));
    AddViewFields(dump);
    // The SDK side.
    dump.Set("fetchStatus", JsonValue::String(remote_config::SharedRemoteConfigController::fetchStatus()));
    dump.Set("kernelReady", JsonValue::Bool(kernel::Kernel::kernelReady()));
    JsonValue ads = JsonValue::Object();
    JsonValue slots = JsonValue::Object();
    std::string onScreen;
    // With no ads manager the dump still gets its "ads" entry, with an empty slots object and an
    // empty onScreen string.
    if (auto* manager = kernel::Kernel::ResolveDirty<ads::AdsManager>()) {
        // "<adapter>.<slot>" becomes {"<adapter>": {"<slot>": state}}.
        for (auto& [slot, state] : manager->DebugSlots()) {
            const auto dot = slot.find('.');
            // With no dot, `dot` is npos, so substr returns the whole name as the adapter and the
            // state goes under the key "state".
            const std::string adapter = slot.substr(0, dot);
            // Works on a value that is then set back, so slots of one adapter gather in one
            // object: "a.x" and "a.y" end as {"a": {"x": ..., "y": ...}}.
            JsonValue byAdapter = slots.Has(adapter) ? slots.Get(adapter) : JsonValue::Object();
            byAdapter.Set(dot == std::string::npos ? "state" : slot.substr(dot + 1), JsonValue::String(state));
            slots.Set(adapter, byAdapter);
        }
        onScreen = manager->OnScreenAd();
    }
    ads.Set("slots", slots);
    ads.Set("onScreen", JsonValue::String(onScreen));
    dump.Set("ads", ads);
    AddSdkFields(dump);
    dump.Set("moreApp", promo::debug::MoreAppDump());
}

bool SlotAnchorWorld(int slot, engine::Vec3& world) { return play::debug::SlotAnchorWorld(slot, world); }
std::vector<std::pair<int, int>> FitCells(int slot) { return play::debug::FitCells(slot); }
bool DraggedAnchorWorld(engine::Vec3& world) { return play::debug::DraggedAnchorWorld(world); }
bool PickUpAnimating() { return play::debug::PickUpAnimating(); }
bool SetBoard(const std::vector<std::string>& rows, std::string& error) { return play::debug::SetBoard(rows, error); }
bool SetTray(int slot, const std::string& type, int turns, std::string& error) {
    return play::debug::SetTray(slot, type, turns, error);
}
bool ClearTray(int slot, std::string& error) { return play::debug::ClearTray(slot, error); }
// The state check comes first and spares the panel and ad lookups during play. GameOver alone is
// not enough, because the state can be set while the panel is still moving in. A missing ads
// manager counts as no ad on screen.
bool GameOverSettled() {
    if (game::Brava_GameState::state != game::Brava_GameState::State::GameOver) return false;
    const std::vector<std::string> panels = screens::ShownPanels();
    auto shown = [&](const char* name) { return std::find(panels.begin(), panels.end(), name) != panels.end(); };
    const ads::AdsManager* manager = kernel::Kernel::ResolveDirty<ads::AdsManager>();
    return screens::GameOverPanelIn() && !shown("fader") && !(manager && !manager->OnScreenAd().empty());
}
bool RatePopupShown() {
    const std::vector<std::string> panels = screens::ShownPanels();
    return std::find(panels.begin(), panels.end(), "rate_popup") != panels.end();
}
// Writes to the shared main scene values, not to a running scene. Each call also sets the policy,
// so a later call with the default argument turns the strong one off again.
void EnableAutoplay(bool strongPolicy) {
    MainValues().play.autoplay = true;
    MainValues().play.autoplayStrong = strongPolicy;
}
bool CloseFullScreenAd() { return ads::AdsManager::CloseFullScreenAd(); }

}  // namespace app::bridge
