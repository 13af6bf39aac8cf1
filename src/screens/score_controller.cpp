/*
 * Shows floating score numbers, praise images and the new-best effect, reusing numbers and images
 * through two pools. ShowText starts a routine that takes a number from listText, places it and
 * hands it to FadeOut, which puts it back at the end. A praise image makes the same round through
 * listImage and GiveBackLater. Preload fills the pools, and the templates supply more when a pool
 * is empty.
 */
#include "screens/score_controller.h"

#include "game/game_state.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "screens/main_audio.h"

namespace screens {

void Brava_ScoreController::Awake() { main = this; }

void Brava_ScoreController::OnDestroy() {
    // Another controller may have taken main in its own Awake; that one must stay registered.
    if (main == this) main = nullptr;
}

void Brava_ScoreController::Preload() {
    listText.clear();
    listImage.clear();
    // Both numbers are taken before either is returned. If the first went back early, the second
    // GetText would hand it out again and the pool would hold one, not two.
    ScoreData a = GetText(), b = GetText();
    SetText(a);
    SetText(b);
    SetImage(GetImage(3));
    if (newHighScoreEff) newHighScoreEff->SetActive(false);
}

const std::string& Brava_ScoreController::PraiseFor(int line) const {
    if (line == 3) return good;
    if (line == 4) return exellent;
    // Tested before the >= 5 case, or 10 would get perfect. So 4 gives exellent, 7 gives perfect,
    // 10 gives high_score, and 2 falls through to good.
    if (line == 10) return high_score;
    if (line >= 5) return perfect;
    return good;
}

void Brava_ScoreController::ShowText(engine::Vec3 position, int score, int line) {
    StartRoutine(DelayShowScore(position, score, line));
}

// When both parts run, their waits add up: at the default delay of 0.15 s the number is placed
// after 0.15 s and the praise sound plays after 0.3 s. Outside Normal play the number and its wait
// are skipped.
engine::Routine Brava_ScoreController::DelayShowScore(engine::Vec3 position, int score, int line) {
    if (score > 0 && game::Brava_GameState::typePlay == game::Brava_GameState::TypePlay::Normal) {
        co_await engine::Wait(delay);
        ScoreData d = GetText();
        if (d.scoreObj) {
            d.scoreObj->transform().SetPosition({position.x, position.y, 0});
            if (d.scoreTxt) d.scoreTxt->text = std::to_string(score);
            StartRoutine(FadeOut(d));
        }
    }
    if (line > 2) {
        engine::SpriteRenderer* image = GetImage(line);
        co_await engine::Wait(delay);
        MainAudio::Play(line == 10 ? TypeAudio::SoundOverBest : TypeAudio::SoundGood);
        if (image) {
            image->gameObject()->transform().SetPosition({4.5f, 4, 0});
            StartRoutine(GiveBackLater(image));
        }
    }
}

engine::Routine Brava_ScoreController::GiveBackLater(engine::SpriteRenderer* image) {
    co_await engine::Wait(2);
    SetImage(image);
}

engine::Routine Brava_ScoreController::FadeOut(ScoreData data) {
    float t = 0;
    while (t < duration) {
        t += engine::Time::deltaTime();
        // Clamped because the last step can overshoot: with duration 1 and frames of 0.4 s, t runs
        // 0.4, 0.8, 1.2, and the curve gets 1 at the end.
        const float k = ac ? ac(engine::Clamp01(t / duration)) : engine::Clamp01(t / duration);
        const engine::Color c{engine::Lerp(startColor.r, endColor.r, k), engine::Lerp(startColor.g, endColor.g, k),
                              engine::Lerp(startColor.b, endColor.b, k), engine::Lerp(startColor.a, endColor.a, k)};
        mat->SetColor("_Color", c);
        // One shared material: every number on screen shows the last colour written.
        Root()->ForEachDescendant([&](engine::GameObject& o) {
            if (auto* tm = o.GetComponent<engine::TextMesh>(); tm && o.activeInHierarchy()) tm->color = c;
        });
        co_await engine::NextFrame();
    }
    SetText(data);
}

// Reuses the number returned last. scoreObj is null when the pool is empty and there is no
// template, so callers check it.
Brava_ScoreController::ScoreData Brava_ScoreController::GetText() {
    ScoreData d;
    if (!listText.empty()) {
        d = listText.back();
        listText.pop_back();
    } else if (scoreTemplate) {
        d.scoreObj = engine::Instantiate(scoreTemplate, Root());
        if (d.scoreObj && !d.scoreObj->children().empty())
            d.scoreTxt = d.scoreObj->children().front()->GetComponent<engine::TextMesh>();
        return d;  // a new instance keeps the template's colour and state
    }
    if (d.scoreObj) d.scoreObj->SetActive(true);
    if (d.scoreTxt) d.scoreTxt->color = startColor;
    return d;
}

void Brava_ScoreController::SetText(ScoreData data) {
    if (!data.scoreObj) return;
    data.scoreObj->SetActive(false);
    listText.push_back(data);
}

engine::SpriteRenderer* Brava_ScoreController::GetImage(int line) {
    engine::SpriteRenderer* image = nullptr;
    if (!listImage.empty()) {
        image = listImage.back();
        listImage.pop_back();
        image->color = startColor;
    } else if (imageTemplate) {
        if (engine::GameObject* o = engine::Instantiate(imageTemplate, Root()))
            image = o->GetComponent<engine::SpriteRenderer>();
    }
    if (!image) return nullptr;
    image->sprite = PraiseFor(line);
    image->gameObject()->SetActive(true);
    return image;
}

void Brava_ScoreController::SetImage(engine::SpriteRenderer* image) {
    if (!image) return;
    image->gameObject()->SetActive(false);
    listImage.push_back(image);
}

void Brava_ScoreController::ShowNewHighScoreEffect() {
    engine::GameObject* eff = newHighScoreEff;
    std::weak_ptr<bool> alive = alive_;
    Brava_ScoreController* self = this;
    engine::Tweens::DelayedCall(0.3f, [alive, eff, self] {
        if (alive.expired()) return;  // the scene has gone
        if (eff) eff->SetActive(true);
        MainAudio::Play(TypeAudio::SoundOverBest);
        if (self->onNewHighScore) self->onNewHighScore();
        // Counted from the moment the effect appears, so it goes off 0.3 + 1.36 = 1.66 s after the
        // call.
        engine::Tweens::DelayedCall(1.36f, [alive, eff] {
            if (!alive.expired() && eff) eff->SetActive(false);
        });
    });
}

}  // namespace screens
