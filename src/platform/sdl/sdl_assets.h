#pragma once
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace sdl {

// One drawable picture: a texture (shared by the sprites of a sheet), the
// rectangle inside it, a grey twin for the grey switch, and the insets of a
// nine-slice picture (all 0: stretched whole).
struct SpriteImage {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int left = 0, top = 0, right = 0, bottom = 0;  // nine-slice insets in pixels
    bool sliced() const { return left + top + right + bottom > 0; }
};

// The generated art, found through its manifest, loaded on first use for
// one renderer. A missing picture is reported once and drawn as a plain tile.
class SdlAssets {
public:
    SdlAssets(SDL_Renderer* renderer, std::string folder);
    ~SdlAssets();
    SdlAssets(const SdlAssets&) = delete;
    SdlAssets& operator=(const SdlAssets&) = delete;

    const SpriteImage* Sprite(const std::string& name);
    // The sprite resampled once to exactly w x h pixels (grey twin too), for
    // renderers where stretching every frame is costly; nullptr when unknown.
    const SpriteImage* SpriteAtSize(const std::string& name, int w, int h);
    // Path of a sound clip by name, or "" when the manifest has none.
    std::string SoundPath(const std::string& name) const;
    const std::string& folder() const { return folder_; }

    // The asset folder: $BP_ASSET_DIR, else the one beside the program.
    static std::string DefaultFolder();

private:
    struct Entry {
        std::string file;
        std::string kind;
        int x = -1, y = -1, w = 0, h = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    void LoadManifest();
    struct Loaded {
        SDL_Texture* texture = nullptr;
        SDL_Texture* grey = nullptr;
        SDL_Surface* pixels = nullptr;  // kept for resampling
        SDL_Surface* greyPixels = nullptr;
    };
    Loaded* LoadFile(const std::string& file);
    const SpriteImage* RuntimeSprite(const std::string& name);

    SDL_Renderer* renderer_;
    std::string folder_;
    std::map<std::string, Entry> entries_;
    std::map<std::string, Loaded> files_;
    std::map<std::string, SpriteImage> sprites_;
    std::map<std::string, bool> missing_;
    std::map<std::string, SpriteImage> sized_;  // "<name>@<w>x<h>", bounded
    std::map<std::string, SpriteImage> runtime_;  // downloaded pictures
    uint64_t runtimeRevision_ = 0;
};

}  // namespace sdl
