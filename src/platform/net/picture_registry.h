#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/imageio/image.h"

namespace net {

// Pictures that arrived while the app runs (downloaded app pictures), by
// sprite name, so an image element can show one by setting its sprite to the
// name. The renderer looks a sprite name up here when the art has no such
// picture; the revision tells it when a cached texture may be stale.
// Main thread only. The pictures kept are bounded by a byte budget; past it
// the oldest arrivals go first (an image showing a dropped name falls back to
// its placeholder look, as for a picture that never came).
class PictureRegistry {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t{64} * 1024 * 1024;

    // "remote:" followed by a hash of the address: the sprite name of a downloaded picture.
    static std::string NameForUrl(std::string_view url);
    static bool IsRuntimeName(std::string_view name);

    static void Put(const std::string& name, std::shared_ptr<const imageio::Image> picture);
    // nullptr when there is none.
    static std::shared_ptr<const imageio::Image> Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static void Remove(const std::string& name);
    static std::vector<std::string> Names();
    // Goes up on every Put and Remove.
    static uint64_t Revision();
    // Bytes of pixels kept, and the most that may be kept.
    static size_t BytesKept();
    static void SetBudget(size_t bytes);
    static void Clear();
};

}  // namespace net
