#pragma once
#include <vector>

#include "platform/engine/draw_list.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace sdl {

class SdlAssets;
class SdlText;

// Draws the engine's draw list with an SDL renderer (window or off-screen).
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, SdlAssets& assets, SdlText& text);
    void Draw(const engine::DrawList& list);

private:
    void DrawSprite(const engine::DrawCommand& c);
    void DrawRect(const engine::DrawCommand& c);
    void DrawText(const engine::DrawCommand& c);
    void DrawMesh(const engine::DrawCommand& c);
    void FillRounded(float cx, float cy, float w, float h, float radius, engine::Color color);

    SDL_Renderer* renderer_;
    SdlAssets& assets_;
    SdlText& text_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sdl
