#include "platform/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace sdl {
namespace {
constexpr size_t kMaxCached = 400;
}

std::string SdlText::FindFontFile(bool bold) {
    if (!FcInit()) return "";
    std::string path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:style=Bold" : "DejaVu Sans:style=Book"));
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
            if (fam.find("DejaVu Sans") != std::string::npos) path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

SdlText::SdlText(SDL_Renderer* renderer) : renderer_(renderer) {}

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
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (regularPath_.empty()) {
        error = "the font DejaVu Sans is not installed: install the package fonts-dejavu-core";
        return false;
    }
    return true;
}

TTF_Font* SdlText::Font(int pixels, bool bold) {
    auto key = std::make_pair(pixels, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixels);
    fonts_[key] = f;
    return f;
}

SDL_Texture* SdlText::Get(const std::string& text, int pixels, bool bold, int& w, int& h) {
    pixels = std::clamp(pixels, 4, 512);
    const std::string key = std::to_string(pixels) + (bold ? "b|" : "r|") + text;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        ages_.splice(ages_.end(), ages_, it->second.age);
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* font = Font(pixels, bold);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (cache_.size() >= kMaxCached) {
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
