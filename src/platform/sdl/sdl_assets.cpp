/*
 * Turns sprite names into textures through a chain of caches. The constructor reads the manifest
 * into entries; Sprite then finds the entry, has LoadFile load the picture file once, and keeps a
 * view holding that file's texture and the sprite's rectangle. SpriteAtSize builds on Sprite and
 * resamples from the pixels LoadFile kept in memory. Names of downloaded pictures take a separate
 * path through RuntimeSprite, which follows the picture registry's revision. Textures belong to
 * the file, sized and runtime caches, while the plain sprite cache only borrows.
 */
#include "platform/sdl/sdl_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/engine/data_paths.h"
#include "platform/engine/log.h"
#include "platform/json/json_value.h"
#include "platform/net/picture_registry.h"

namespace sdl {

std::string SdlAssets::DefaultFolder() {
    return engine::DataPaths::AssetDir();
}

SdlAssets::SdlAssets(SDL_Renderer* renderer, std::string folder) : renderer_(renderer), folder_(std::move(folder)) {
    LoadManifest();
}

// Must run while the renderer is alive, since destroying an SDL renderer frees its textures too.
// The sprites_ map is left out because its textures belong to files_ and would be destroyed twice.
SdlAssets::~SdlAssets() {
    for (auto& [name, img] : runtime_) {
        if (img.texture) SDL_DestroyTexture(img.texture);
        if (img.grey) SDL_DestroyTexture(img.grey);
    }
    for (auto& [name, img] : sized_) {
        if (img.texture) SDL_DestroyTexture(img.texture);
        if (img.grey) SDL_DestroyTexture(img.grey);
    }
    for (auto& [name, f] : files_) {
        if (f.texture) SDL_DestroyTexture(f.texture);
        if (f.grey) SDL_DestroyTexture(f.grey);
        if (f.pixels) SDL_FreeSurface(f.pixels);
        if (f.greyPixels) SDL_FreeSurface(f.greyPixels);
    }
}

namespace {
// Limits how many resampled pictures are kept at once; each size of a sprite counts separately.
constexpr size_t kMaxSized = 256;

// Stretches one rectangle of the source on the CPU and uploads it as a new texture, which the
// caller owns. A null source gives null, so a sprite without grey pixels just has no grey twin.
SDL_Texture* Resampled(SDL_Renderer* renderer, SDL_Surface* source, const SDL_Rect& src, int w, int h) {
    if (!source) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_Rect from = src;
    SDL_Rect to{0, 0, w, h};
    // The linear stretch wants two 32-bit surfaces of the same format, which is why LoadFile
    // converts to RGBA32; if it fails, the plain scaled blit is used.
    if (SDL_SoftStretchLinear(source, &from, out, &to) != 0) SDL_BlitScaled(source, &from, out, &to);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, out);
    SDL_FreeSurface(out);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}
}  // namespace

// The returned pointer lives in sized_, which may be emptied by a later call that adds a picture,
// so fetch it again instead of keeping it.
const SpriteImage* SdlAssets::SpriteAtSize(const std::string& name, int w, int h) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    // The size is part of the key: "coin" at 32 by 16 is stored as "coin@32x16".
    const std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
    auto it = sized_.find(key);
    if (it != sized_.end()) return &it->second;
    // Downloaded pictures have no surface kept in files_, so there is nothing here to resample
    // from.
    if (net::PictureRegistry::IsRuntimeName(name)) return nullptr;
    // Also makes sure the file is loaded, which the lookup in files_ below relies on.
    const SpriteImage* base = Sprite(name);
    if (!base) return nullptr;
    auto e = entries_.find(name);
    // Must pick the file by the same rule as Sprite, or the lookup misses.
    auto f = files_.find(e != entries_.end() ? e->second.file : name + ".png");
    if (f == files_.end() || !f->second.pixels) return nullptr;
    // When full, the whole cache is dropped instead of tracking use; pictures still needed are
    // resampled again on demand.
    if (sized_.size() >= kMaxSized) {
        for (auto& [k, img] : sized_) {
            if (img.texture) SDL_DestroyTexture(img.texture);
            if (img.grey) SDL_DestroyTexture(img.grey);
        }
        sized_.clear();
    }
    // Only the sprite's own rectangle is stretched, so its neighbours on a sheet stay out.
    const SDL_Rect src{base->x, base->y, base->w, base->h};
    SpriteImage img = *base;
    img.texture = Resampled(renderer_, f->second.pixels, src, w, h);
    img.grey = Resampled(renderer_, f->second.greyPixels, src, w, h);
    img.x = img.y = 0;
    img.w = w;
    img.h = h;
    // The insets are measured in source pixels and the picture already has its final size, so it
    // is drawn whole.
    img.left = img.top = img.right = img.bottom = 0;
    if (!img.texture) return nullptr;
    return &(sized_[key] = img);
}

// On a missing or malformed manifest the entries stay empty, and Sprite falls back to looking for
// "<name>.png".
void SdlAssets::LoadManifest() {
    std::ifstream in(folder_ + "/manifest.json");
    if (!in) {
        engine::Log::Error("art manifest " + folder_ + "/manifest.json is missing; pictures are drawn as plain tiles");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    json::JsonError err;
    auto doc = json::JsonValue::Parse(text.str(), &err);
    if (!doc) {
        engine::Log::Error("art manifest is malformed (" + err.ToString() + ")");
        return;
    }
    // The manifest may be a bare array or an object holding the array under "assets".
    const json::JsonValue& list = doc->IsArray() ? *doc : doc->Get("assets");
    for (const auto& item : list.Items()) {
        Entry e;
        e.file = item.Get("file").AsString();
        e.kind = item.Get("kind").AsString();
        // -1 stands for no position given, which makes Sprite use the whole picture; 0 is a real
        // position.
        e.x = item.Get("x").AsInt(-1);
        e.y = item.Get("y").AsInt(-1);
        // "w" wins over "width", and 0 is left when neither is there.
        e.w = item.Get("w").AsInt(item.Get("width").AsInt(0));
        e.h = item.Get("h").AsInt(item.Get("height").AsInt(0));
        const json::JsonValue& slice = item.Get("slice");
        e.left = slice.Get("left").AsInt(0);
        e.top = slice.Get("top").AsInt(0);
        e.right = slice.Get("right").AsInt(0);
        e.bottom = slice.Get("bottom").AsInt(0);
        const std::string name = item.Get("name").AsString();
        // A repeated name replaces the earlier entry.
        if (!name.empty()) entries_[name] = e;
        // A sheet is cut into sprites "<sheet>_<index>" by its index file.
        const std::string index = item.Get("index").AsString();
        if (e.kind != "sheet" || index.empty()) continue;
        std::ifstream indexIn(folder_ + "/" + index);
        std::stringstream indexText;
        indexText << indexIn.rdbuf();
        auto cut = json::JsonValue::Parse(indexText.str());
        if (!cut) {
            engine::Log::Error("sprite index " + index + " is missing or malformed");
            // A bad index costs only this sheet's sprites; the sheet's own entry stays and the
            // next items are still read.
            continue;
        }
        for (const auto& s : cut->Get("sprites").Items()) {
            // Starting from the sheet's entry carries over its file and insets; only the kind and
            // rectangle differ. Index 3 of sheet "icons" becomes "icons_3".
            Entry sub = e;
            sub.kind = "sprite";
            sub.x = s.Get("x").AsInt(0);
            sub.y = s.Get("y").AsInt(0);
            sub.w = s.Get("w").AsInt(0);
            sub.h = s.Get("h").AsInt(0);
            entries_[name + "_" + std::to_string(s.Get("index").AsInt(0))] = sub;
        }
    }
}

// Loads a file at most once and shares the result among the sprites cut from it. The pointer stays
// good for the life of this object, because map nodes do not move and files_ is never erased from.
SdlAssets::Loaded* SdlAssets::LoadFile(const std::string& file) {
    auto it = files_.find(file);
    // A failed load is remembered as an entry without a texture, so the disk is not tried again.
    if (it != files_.end()) return it->second.texture ? &it->second : nullptr;
    Loaded loaded;
    SDL_Surface* raw = IMG_Load((folder_ + "/" + file).c_str());
    if (raw) {
        // RGBA32 puts red, green, blue and alpha in this byte order on any machine, which the grey
        // loop depends on.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (s) {
            loaded.texture = SDL_CreateTextureFromSurface(renderer_, s);
            // The colour texture and this copy must be made before the loop below, which turns the
            // surface grey in place.
            loaded.pixels = SDL_DuplicateSurface(s);
            // The grey twin: each pixel drained to its own luminance.
            SDL_LockSurface(s);
            auto* px = static_cast<Uint8*>(s->pixels);
            for (int y = 0; y < s->h; ++y) {
                // Rows are stepped by pitch, not width times 4, since SDL may pad them.
                Uint8* row = px + y * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    Uint8* p = row + x * 4;
                    // Pure red (255, 0, 0) gives 54.2, stored as 54 in all three channels. Alpha
                    // is untouched, so the grey twin keeps its shape.
                    const float l = 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
                    p[0] = p[1] = p[2] = static_cast<Uint8>(l > 255 ? 255 : l);
                }
            }
            SDL_UnlockSurface(s);
            loaded.grey = SDL_CreateTextureFromSurface(renderer_, s);
            // The surface is handed over here, not freed; the destructor does that.
            loaded.greyPixels = s;
            if (loaded.texture) SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
            if (loaded.grey) SDL_SetTextureBlendMode(loaded.grey, SDL_BLENDMODE_BLEND);
        }
    }
    if (!loaded.texture) engine::Log::Error("picture " + file + " cannot be loaded (" + SDL_GetError() + ")");
    auto& slot = files_[file] = loaded;
    return slot.texture ? &slot : nullptr;
}

// The returned pointer holds only until a call that sees a new registry revision.
const SpriteImage* SdlAssets::RuntimeSprite(const std::string& name) {
    // Pictures downloaded while the game runs; a new revision may replace them.
    if (net::PictureRegistry::Revision() != runtimeRevision_) {
        runtimeRevision_ = net::PictureRegistry::Revision();
        // The revision does not say which picture changed, so every cached one is destroyed and
        // uploaded again when next asked for.
        for (auto it = runtime_.begin(); it != runtime_.end(); it = runtime_.erase(it)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.grey) SDL_DestroyTexture(it->second.grey);
        }
    }
    auto cached = runtime_.find(name);
    // A name without a picture is cached as well, sparing repeated lookups until the revision
    // moves and it gets another chance.
    if (cached != runtime_.end()) return cached->second.texture ? &cached->second : nullptr;
    SpriteImage img;
    if (auto picture = net::PictureRegistry::Find(name); picture && !picture->Empty()) {
        // The surface borrows the picture's pixels without copying them; SDL takes a non-const
        // pointer but they are only read here. `picture` keeps them alive until the upload is
        // done, and freeing the surface leaves them alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->rgba.data()), picture->width,
                                                            picture->height, 32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            img.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            img.w = picture->width;
            img.h = picture->height;
        }
    }
    return (runtime_[name] = img).texture ? &runtime_[name] : nullptr;
}

// Pointers to ordinary sprites stay valid as long as this object, since sprites_ is only added to.
const SpriteImage* SdlAssets::Sprite(const std::string& name) {
    // Comes before the caches so that a picture not yet downloaded never lands in missing_, which
    // is permanent.
    if (net::PictureRegistry::IsRuntimeName(name)) return RuntimeSprite(name);
    auto cached = sprites_.find(name);
    if (cached != sprites_.end()) return &cached->second;
    if (missing_.count(name)) return nullptr;
    auto e = entries_.find(name);
    std::string file = e != entries_.end() ? e->second.file : name + ".png";
    Loaded* f = LoadFile(file);
    if (!f) {
        // Remembered so that a sprite asked for every frame is logged once.
        missing_[name] = true;
        engine::Log::Error("no picture for sprite '" + name + "'; drawn as a plain tile");
        return nullptr;
    }
    SpriteImage img;
    img.texture = f->texture;
    img.grey = f->grey;
    int tw = 0, th = 0;
    SDL_QueryTexture(f->texture, nullptr, nullptr, &tw, &th);
    // The manifest's rectangle counts only with a position and a width. An entry giving just
    // "width": 64 has x at -1 and so uses the full texture size.
    if (e != entries_.end() && e->second.x >= 0 && e->second.w > 0) {
        img.x = e->second.x;
        img.y = e->second.y;
        img.w = e->second.w;
        img.h = e->second.h;
    } else {
        img.w = tw;
        img.h = th;
    }
    // The insets apply even when the entry names no rectangle, so a whole picture can be
    // nine-sliced.
    if (e != entries_.end()) {
        img.left = e->second.left;
        img.top = e->second.top;
        img.right = e->second.right;
        img.bottom = e->second.bottom;
    }
    return &(sprites_[name] = img);
}

std::string SdlAssets::SoundPath(const std::string& name) const {
    auto e = entries_.find(name);
    if (e != entries_.end()) return folder_ + "/" + e->second.file;
    return folder_ + "/" + name + ".wav";
}

}  // namespace sdl
