/*
 * Finds the fonts, renders lines of text with SDL_ttf and keeps the results as textures. Open must
 * succeed before Get is used, since it starts the font library and fills in the font paths. Get
 * looks in the cache first; on a miss it picks a face for the line, opens that face at the wanted
 * size and renders. Textures stay owned by the cache, which drops the least recently used one when
 * full.
 */
#include "platform/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <vector>

#include "platform/engine/log.h"

namespace sdl {
namespace {
constexpr size_t kMaxCached = 400;
}

namespace {
// The file fontconfig picks for `pattern`, "" unless its family holds `wanted`.
std::string MatchFont(const char* pattern, const std::string& wanted) {
    if (!FcInit()) return "";
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            const std::string fam = reinterpret_cast<const char*>(family);
            // Fontconfig answers with its nearest font even when the wanted one is missing, so the
            // family name decides. The strings belong to the match, hence the path is copied
            // before the match is destroyed.
            if (fam.find(wanted) != std::string::npos) path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

bool Readable(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (!f) return false;
    SDL_RWclose(f);
    return true;
}

// The UTF-8 text's code points (a broken sequence reads as U+FFFD).
std::vector<Uint32> CodePoints(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: 110 means 2 bytes, 1110 means 3,
        // 11110 means 4. Anything else from 0x80 up cannot start a sequence and gives 0.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length check also keeps the loop below from reading past the end. Skipping a single
        // byte lets decoding pick up again at the next valid start.
        if (n == 0 || i + static_cast<size_t>(n) > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift masks off the length bits. For C3 A9, n is 2 and the mask 0x1F, leaving 3;
        // adding the low six bits 0x29 gives 0xE9, the letter é.
        Uint32 cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}
}  // namespace

std::string SdlText::FindFontFile(bool bold) {
    return MatchFont(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book", "DejaVu Sans");
}

std::string SdlText::FindDisplayFontFile(const std::string& assetFolder) {
    if (!assetFolder.empty()) {
        const std::string beside = assetFolder + "/fonts/" + kDisplayFontFile;
        if (Readable(beside)) return beside;
    }
    return MatchFont("League Spartan:style=Bold", "League Spartan");
}

SdlText::SdlText(SDL_Renderer* renderer, std::string assetFolder)
    : renderer_(renderer), assetFolder_(std::move(assetFolder)) {}

// Must run before the renderer is destroyed and before the font library shuts down.
SdlText::~SdlText() {
    for (auto& [k, c] : cache_) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

bool SdlText::Open(std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("the font library cannot start: ") + TTF_GetError();
        return false;
    }
    regularPath_ = FindFontFile(false);
    boldPath_ = FindFontFile(true);
    // Either face stands in for the other, so Open fails only when both are missing.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (regularPath_.empty()) {
        error = "the font DejaVu Sans is not installed: install the package fonts-dejavu-core";
        return false;
    }
    displayPath_ = FindDisplayFontFile(assetFolder_);
    if (displayPath_.empty() && !displayMissingTold_) {
        displayMissingTold_ = true;
        engine::Log::Info("the display font League Spartan is not found (package fonts-league-spartan); titles use DejaVu Sans Bold");
    }
    return true;
}

TTF_Font* SdlText::Font(int pixels, Face face) {
    auto key = std::make_pair(pixels, face);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = face == Face::Display ? displayPath_ : (face == Face::Bold ? boldPath_ : regularPath_);
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    // A font that fails to open is stored as null, so later calls do not try the file again.
    fonts_[key] = f;
    return f;
}

SdlText::Face SdlText::FaceFor(const std::string& text, int pixels, bool bold) {
    if (!bold) return Face::Regular;
    if (displayPath_.empty()) return Face::Bold;
    TTF_Font* display = Font(pixels, Face::Display);
    if (!display) return Face::Bold;
    // One missing glyph moves the whole line to the bold face, so a line never mixes two faces.
    // Spaces do not count.
    for (Uint32 cp : CodePoints(text))
        if (cp != ' ' && !TTF_GlyphIsProvided32(display, cp)) return Face::Bold;
    return Face::Display;
}

SDL_Texture* SdlText::Get(const std::string& text, int pixels, bool bold, int& w, int& h) {
    pixels = std::clamp(pixels, 4, 512);
    // The size is clamped first, so 600 and 512 share one entry. The letter and bar after the
    // digits keep a text that starts with a digit from running into the size.
    const std::string key = std::to_string(pixels) + (bold ? "b|" : "r|") + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Moves the entry to the most recently used end; splice keeps the stored iterator valid.
        ages_.splice(ages_.end(), ages_, it->second.age);
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* font = Font(pixels, FaceFor(text, pixels, bold));
    if (!font) return nullptr;
    // White letters let the drawer's colour setting produce any tint from the same texture.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (cache_.size() >= kMaxCached) {
        // The name is copied because popping the list destroys the original, and the map still
        // needs it.
        const std::string oldest = ages_.front();
        ages_.pop_front();
        SDL_DestroyTexture(cache_[oldest].texture);
        cache_.erase(oldest);
    }
    ages_.push_back(key);
    cache_[key] = Cached{t, w, h, std::prev(ages_.end())};
    return t;
}

}  // namespace sdl
