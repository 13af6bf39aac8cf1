#pragma once
#include <memory>
#include <string>

#include "platform/engine/component.h"

namespace game {
class GameModel;
}

namespace screens {

// Measures each game's length and reports it with a running average.
class Brava_TimeController : public engine::Component {
public:
    float durationPlay = 0;
    bool isPaused = false;
    // The game whose score the level-end record carries; set by the scene
    // builder, unset when the scene has no board.
    const game::GameModel* model = nullptr;
    static inline float timeStamp = 0;

    void Start() override;
    // Start of every game.
    void ResetTime();
    void LogDurationPlay(const std::string& loseCause);
    // The ads manager's "no ad on return" notification; true does nothing.
    void OnNotShowAdsOnFocus(bool value);

    // Whole seconds, halves to the even number.
    static int RoundSeconds(float seconds);

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace screens
