#pragma once
#include <string>

#include "platform/engine/component.h"
#include "sdk/remote_config/remote_config_key.h"

namespace engine {
class UIText;
class TextMesh;
}  // namespace engine

namespace remote_config {

// On-screen check of a remote value: after the first 3 s of game time the
// text widget on this object shows "<key>= <value>" every frame.
class TextRemoteConfig : public engine::Component {
public:
    RemoteConfigKey key = RemoteConfigKey::start_level_show_interstitial;
    bool useString = false;
    std::string stringKey;

    void Awake() override;
    void Update() override;

    // The shown text for the current values.
    std::string Text() const;
    // A double in its shortest round-trip form ("0.25", "3").
    static std::string FormatNumber(double value);

private:
    engine::UIText* uiText_ = nullptr;
    engine::TextMesh* textMesh_ = nullptr;
};

}  // namespace remote_config
