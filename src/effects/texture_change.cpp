#include "effects/texture_change.h"

#include "platform/engine/input.h"

namespace effects {

int TextureChange::NextIndex(int index, int count) {
    if (count <= 0) return 0;
    int n = index + 1;
    if (n >= count) n = 0;
    if (n < 0) n = count - 1;
    return n;
}

void TextureChange::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || _texture.empty()) return;
    i = NextIndex(i, static_cast<int>(_texture.size()));
    current = _texture[static_cast<size_t>(i)];
    // The engine's materials carry no texture slot; `current` is the main
    // texture the renderer reads.
}

}  // namespace effects
