#pragma once

namespace effects {

// The two sounds the effects ask for. The effects sit below the sound
// player, so the player registers itself here while it lives.
class Brava_EffectSoundListener {
public:
    virtual ~Brava_EffectSoundListener() = default;
    // A pressed button reached its smallest scale.
    virtual void OnButtonClick() = 0;
    // The screen controller's start animation.
    virtual void OnScreenAnim() = 0;

    // The registered player, or none (then the effects stay silent).
    static void Register(Brava_EffectSoundListener* listener) { current_ = listener; }
    static void Unregister(Brava_EffectSoundListener* listener) {
        if (current_ == listener) current_ = nullptr;
    }
    static void ButtonClick() {
        if (current_) current_->OnButtonClick();
    }
    static void ScreenAnim() {
        if (current_) current_->OnScreenAnim();
    }

private:
    static inline Brava_EffectSoundListener* current_ = nullptr;
};

}  // namespace effects
