/*
 * Finds the text widgets beside it once in Awake, then rewrites their text from the remote value
 * on each later Update.
 */
#include "sdk/remote_config/text_remote_config.h"

#include <charconv>

#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/time.h"
#include "platform/engine/ui.h"
#include "sdk/remote_config/remote_config_helper.h"

namespace remote_config {

void TextRemoteConfig::Awake() {
    uiText_ = gameObject()->GetComponent<engine::UIText>();
    textMesh_ = gameObject()->GetComponent<engine::TextMesh>();
}

std::string TextRemoteConfig::FormatNumber(double value) {
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out;
    // r.ptr marks the end because to_chars writes no terminator.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string TextRemoteConfig::Text() const {
    const std::string name = ToString(key);
    // The label still starts with the name of `key`, though the value comes from `stringKey`.
    if (useString) return name + "= " + stringKey + " " + FormatNumber(RemoteConfigHelper::GetValueDouble(stringKey));
    return name + "= " + FormatNumber(RemoteConfigHelper::GetValueDouble(key));
}

void TextRemoteConfig::Update() {
    if (engine::Time::time() <= 3.0f) return;
    if (!uiText_ && !textMesh_) return;
    const std::string text = Text();
    if (uiText_) uiText_->text = text;
    if (textMesh_) textMesh_->text = text;
}

}  // namespace remote_config
