#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;

namespace sdl {

class SdlAssets;
class SdlText;

// Draws the engine's draw list with an SDL renderer (window or off-screen).
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, SdlAssets& assets, SdlText& text);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;
    void Draw(const engine::DrawList& list);

private:
    void DrawSprite(const engine::DrawCommand& c);
    void DrawRect(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    void DrawMesh(const engine::DrawCommand& c);
    void FillRounded(float cx, float cy, float w, float h, float radius, engine::Color color);

    SDL_Renderer* renderer_;
    bool software_ = false;  // stretching each frame is slow there: use resampled copies
    SdlAssets& assets_;
    SdlText& text_;
    struct MeshTexture {
        uint64_t key;
        int w, h;
        SDL_Texture* texture;
    };
    std::map<const engine::Mesh*, MeshTexture> meshCache_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
