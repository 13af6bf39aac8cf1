#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace web {

// Packs a frame's draw list in the layout bp_draw documents and hands it to
// the page in one call. The buffer is kept from frame to frame.
class WebDraw {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kRecordHeadBytes = 108;

    // The packed bytes of `list` (also for tests).
    static void Pack(const engine::DrawList& list, std::vector<uint8_t>& out);
    static void Send(const engine::DrawList& list);
};

}  // namespace web
