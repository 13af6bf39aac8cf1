/*
 * Reads the live screen objects and turns them into plain values for a dump, changing nothing on
 * the way. Apart from Muted and PanelTexts, the readers start from the screen hub or the score
 * controller, looked up anew at each call, and step down through pointers that may be unset. A gap
 * on that path gives an empty list, an empty string, false or 0, so a dump can be taken in a scene
 * that lacks some of the screens. ShownPanelViews feeds ShownPanels, and the root it returns is
 * what PanelTexts can then search.
 */
#include "screens/screens_debug.h"

#include <map>

#include "effects/fader_controller.h"
#include "game/rules/game_model.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "screens/home_ui_ctr.h"
#include "screens/in_game_ui_ctr.h"
#include "screens/lost_ui_ctr.h"
#include "screens/main_ui_controller.h"
#include "screens/pause_ui_ctr.h"
#include "screens/popup_rate_ui_ctr.h"
#include "screens/score_controller.h"

namespace screens {
namespace {
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
// Where the floating scores and praise pictures live.
engine::GameObject* ScorePoolRoot(const Brava_ScoreController& sc) {
    // An assigned pool root wins over the controller's own object; both FloatingScores and
    // PraiseShown go through here, so they search the same tree.
    return sc.poolRoot ? sc.poolRoot : sc.gameObject();
}
}  // namespace

// Panels come out in a fixed order, header first and fader last, whatever their order on screen.
std::vector<PanelView> ShownPanelViews() {
    std::vector<PanelView> out;
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    if (!hub) return out;
    auto add = [&](const char* name, engine::GameObject* root, float ownAlpha = 1) {
        // Being listed depends on the object being active, not on its alpha: an active panel faded
        // to 0 is still reported, with alpha 0. A group alpha of 0.5 and an own alpha of 0.4 give
        // 0.2.
        if (Shown(root)) out.push_back({name, root, engine::GroupAlpha(root) * ownAlpha});
    };
    if (hub->inGameScript && hub->inGameScript->group) add("header", hub->inGameScript->group->gameObject());
    if (hub->pauseScript && hub->pauseScript->group) add("pause", hub->pauseScript->group->gameObject());
    if (hub->uiHomeHandler && hub->uiHomeHandler->group) add("home", hub->uiHomeHandler->group->gameObject());
    if (hub->lostScript) add("game_over", hub->lostScript->popup);
    if (hub->popupRate) add("rate_popup", hub->popupRate->popup);
    // The fader's transparency sits in its image colour, which the group product does not include,
    // so it is passed in as a factor.
    if (hub->faderScript && hub->faderScript->image)
        add("fader", hub->faderScript->image->gameObject(), hub->faderScript->image->color.a);
    return out;
}

std::vector<std::string> ShownPanels() {
    std::vector<std::string> out;
    for (const PanelView& p : ShownPanelViews()) out.push_back(p.name);
    return out;
}

std::vector<std::pair<std::string, std::string>> PanelTexts(engine::GameObject* root) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!root) return out;
    // Local to the call, so the numbering starts again for each panel.
    std::map<std::string, int> seen;
    root->ForEachDescendant([&](engine::GameObject& o) {
        const auto* t = o.GetComponent<engine::UIText>();
        if (!t || !o.activeInHierarchy()) return;
        std::string label = o.name();
        // A child named "Label" under an object "Play" is reported as "Play"; without a parent it
        // keeps its own name.
        if (label == "Label" && o.parent()) label = o.parent()->name();
        // Counted after the renaming and after inactive texts are skipped, so a hidden text uses
        // up no number. Three visible texts called "Play" become "Play", "Play_2" and "Play_3".
        const int n = ++seen[label];
        if (n > 1) label += "_" + std::to_string(n);
        out.emplace_back(std::move(label), t->text);
    });
    return out;
}

std::vector<FloatingView> FloatingScores() {
    std::vector<FloatingView> out;
    const Brava_ScoreController* sc = Brava_ScoreController::Main();
    engine::GameObject* root = sc ? ScorePoolRoot(*sc) : nullptr;
    if (!root) return out;
    // A score number is an object whose first child carries the text.
    for (const auto& item : root->children()) {
        // The empty test has to come before front(), which is undefined on an empty list.
        if (!item->activeInHierarchy() || item->children().empty()) continue;
        const auto* text = item->children().front()->GetComponent<engine::TextMesh>();
        if (!text) continue;
        // The position is the number's own object, while the text and colour come from its first
        // child.
        const engine::Vec3 p = item->transform().position();
        out.push_back({text->text, p.x, p.y, text->color.r, text->color.g, text->color.b, text->color.a});
    }
    return out;
}

std::vector<std::string> PraiseShown() {
    std::vector<std::string> out;
    const Brava_ScoreController* sc = Brava_ScoreController::Main();
    engine::GameObject* root = sc ? ScorePoolRoot(*sc) : nullptr;
    if (!root) return out;
    const std::pair<const std::string*, const char*> names[] = {
        {&sc->good, "good"}, {&sc->exellent, "excellent"}, {&sc->perfect, "perfect"}, {&sc->high_score, "high score"}};
    root->ForEachDescendant([&](engine::GameObject& o) {
        const auto* image = o.GetComponent<engine::SpriteRenderer>();
        if (!image || !o.activeInHierarchy()) return;
        // No break after a match: if two of the fields name the same sprite, both labels are
        // added, and two visible pictures with one sprite add its label twice.
        for (const auto& [sprite, name] : names)
            if (image->sprite == *sprite) out.push_back(name);
    });
    if (Shown(sc->newHighScoreEff)) out.push_back("new best");
    return out;
}

bool GameOverPanelIn() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    const Brava_LostUICtr* lost = hub ? hub->lostScript : nullptr;
    // An alpha of 0.99 still counts as fading, so a caller that waits for true gets the settled
    // panel.
    return lost && Shown(lost->popup) && lost->group && lost->group->alpha >= 1;
}

bool Muted() { return engine::AudioListener::volume() <= 0; }

std::string ScoreText() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    return hub && hub->inGameScript && hub->inGameScript->scoreTxt ? hub->inGameScript->scoreTxt->text : "";
}

std::string BestText() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    return hub && hub->inGameScript && hub->inGameScript->bestTxt ? hub->inGameScript->bestTxt->text : "";
}

// Taken from the game model, unlike ScoreText, which returns what the header label currently
// displays.
int ScoreInt() {
    Brava_MainUIController* hub = Brava_MainUIController::Main();
    const game::GameModel* model = hub && hub->inGameScript ? hub->inGameScript->model : nullptr;
    return model ? model->Score() : 0;
}

}  // namespace screens
