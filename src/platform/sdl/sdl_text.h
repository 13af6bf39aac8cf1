#pragma once
#include <list>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// Text through SDL_ttf; rendered lines are cached as white textures and
// tinted when drawn. Bold text (scores, titles, buttons) is set in the display
// face, League Spartan Bold, taken from the asset folder's fonts/ (where the
// build and the install put it) or else from the system; plain text, and any
// line with a letter the display face lacks, in DejaVu Sans found by fontconfig.
class SdlText {
public:
    SdlText(SDL_Renderer* renderer, std::string assetFolder);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // False (and the reason) when no usable font is installed.
    bool Open(std::string& error);
    // A white texture of the text at a pixel size; nullptr when it cannot be made.
    SDL_Texture* Get(const std::string& text, int pixels, bool bold, int& w, int& h);

    // Path of the system font file, "" when fontconfig finds no DejaVu Sans.
    static std::string FindFontFile(bool bold);
    // Path of the display face: in `assetFolder`/fonts, else installed on the
    // system; "" when neither has it.
    static std::string FindDisplayFontFile(const std::string& assetFolder);
    static constexpr const char* kDisplayFontFile = "LeagueSpartan-Bold.otf";
    // Whether bold text is set in the display face (false: DejaVu Sans Bold).
    bool hasDisplayFont() const { return !displayPath_.empty(); }

private:
    enum class Face { Regular, Bold, Display };
    TTF_Font* Font(int pixels, Face face);
    Face FaceFor(const std::string& text, int pixels, bool bold);
    struct Cached {
        SDL_Texture* texture;
        int w, h;
        std::list<std::string>::iterator age;
    };
    SDL_Renderer* renderer_;
    std::string assetFolder_;
    std::string regularPath_, boldPath_, displayPath_;
    std::map<std::pair<int, Face>, TTF_Font*> fonts_;
    std::map<std::string, Cached> cache_;
    std::list<std::string> ages_;  // least recently used first
    static inline bool displayMissingTold_ = false;  // said once a run
};

}  // namespace sdl
