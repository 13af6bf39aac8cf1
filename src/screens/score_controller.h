#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math_types.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"

namespace screens {

// The board-side score effects: a floating number after each clear, a praise
// image for big clears and the new-best effect. Numbers and images are pooled.
class Brava_ScoreController : public engine::Component {
public:
    struct ScoreData {
        engine::GameObject* scoreObj = nullptr;
        engine::TextMesh* scoreTxt = nullptr;
    };

    static inline Brava_ScoreController* main = nullptr;
    static Brava_ScoreController* Main() { return main; }

    engine::ObjectTemplate scoreTemplate;
    engine::ObjectTemplate imageTemplate;
    std::vector<ScoreData> listText;
    std::vector<engine::SpriteRenderer*> listImage;
    std::shared_ptr<engine::Material> mat = std::make_shared<engine::Material>();
    std::function<float(float)> ac = [](float t) { return t; };
    float delay = 0.15f;
    engine::Color startColor{1, 1, 1, 1};
    engine::Color endColor{1, 1, 1, 0};
    float duration = 1;
    std::string good = "praise_good", exellent = "praise_exellent", perfect = "praise_perfect",
                high_score = "praise_high_score";
    float minGood = 0, maxGood = 0, minExcelent = 0, maxExcelent = 0, minPerfect = 0, maxPerfect = 0;
    engine::GameObject* newHighScoreEff = nullptr;
    // Scene binding: runs as the new-best effect appears (the trophy's shake).
    std::function<void()> onNewHighScore;
    // Parent of pooled items (the controller's own object when unset).
    engine::GameObject* poolRoot = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Preload();
    void ShowText(engine::Vec3 position, int score, int line);
    engine::Routine DelayShowScore(engine::Vec3 position, int score, int line);
    ScoreData GetText();
    void SetText(ScoreData data);
    engine::SpriteRenderer* GetImage(int line);
    void SetImage(engine::SpriteRenderer* image);
    void ShowNewHighScoreEffect();

    // The praise picture's field for a clear of `line` lines.
    const std::string& PraiseFor(int line) const;

private:
    engine::Routine FadeOut(ScoreData data);
    engine::Routine GiveBackLater(engine::SpriteRenderer* image);
    engine::GameObject* Root() { return poolRoot ? poolRoot : gameObject(); }
    // Delayed calls hold a weak copy: they do nothing once the scene is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
