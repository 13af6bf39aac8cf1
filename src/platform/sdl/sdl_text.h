#pragma once
#include <list>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// Text through SDL_ttf with DejaVu Sans found by fontconfig; rendered lines
// are cached as white textures and tinted when drawn.
class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // False (and the reason) when no usable font is installed.
    bool Open(std::string& error);
    // A white texture of the text at a pixel size; nullptr when it cannot be made.
    SDL_Texture* Get(const std::string& text, int pixels, bool bold, int& w, int& h);

    // Path of the system font file, "" when fontconfig finds no DejaVu Sans.
    static std::string FindFontFile(bool bold);

private:
    TTF_Font* Font(int pixels, bool bold);
    struct Cached {
        SDL_Texture* texture;
        int w, h;
        std::list<std::string>::iterator age;
    };
    SDL_Renderer* renderer_;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, Cached> cache_;
    std::list<std::string> ages_;  // least recently used first
};

}  // namespace sdl
