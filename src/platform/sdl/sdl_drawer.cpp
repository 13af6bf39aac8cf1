/*
 * Turns a draw list into SDL render calls, one command after another, so later commands cover
 * earlier ones. Rects, and sprites without a picture, become triangle fans; sprites and text are
 * textures tinted at each draw; meshes go out as triangles. FillRounded and DrawMesh share two
 * scratch buffers, which each of them refills before use. On a software renderer sprites prefer
 * copies resampled to the drawn size, and meshes are kept as textures as large as the output. The
 * renderer, assets and text object are borrowed and must outlive the drawer.
 */
#include "platform/sdl/sdl_drawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/render.h"
#include "platform/sdl/sdl_assets.h"
#include "platform/sdl/sdl_text.h"

namespace sdl {
namespace {
// Adding 0.5 rounds to the nearest step where the cast alone would cut off: 0.5 gives 128, not
// 127. Values outside 0 to 1 are clamped first, so they cannot wrap around.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(engine::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, SdlAssets& assets, SdlText& text)
    : renderer_(renderer), assets_(assets), text_(text) {
    SDL_RendererInfo info;
    // If the renderer cannot be queried it counts as not software, and the direct drawing paths
    // are used.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlDrawer::Draw(const engine::DrawList& list) {
    const SDL_Color bg = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Geometry without a texture is blended by this renderer setting, so translucent rects and
    // meshes need it. Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const auto& c : list.commands) {
        switch (c.kind) {
            case engine::DrawCommand::Kind::Sprite: DrawSprite(c); break;
            case engine::DrawCommand::Kind::Rect: DrawRect(c); break;
            case engine::DrawCommand::Kind::Text: DrawText(c); break;
            case engine::DrawCommand::Kind::Mesh: DrawMesh(c); break;
        }
    }
}

// Builds one triangle fan: vertex 0 is the centre, the rest run clockwise around the rim, and each
// triangle joins the centre to two neighbouring rim points. Everything has one colour, so SDL has
// nothing to interpolate.
void SdlDrawer::FillRounded(float cx, float cy, float w, float h, float radius, engine::Color color) {
    const SDL_Color col = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    // A radius above half the shorter side would make the corner arcs overlap. At exactly half, a
    // square becomes a circle.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const float x0 = cx - w / 2, y0 = cy - h / 2, x1 = cx + w / 2, y1 = cy + h / 2;
    // A fan around the centre through the four rounded corners.
    vertices_.push_back({{cx, cy}, col, {0, 0}});
    // Steps per corner grow with the radius: 10 gives 5 steps, 4 is raised to 4 steps, and 40 is
    // held at 16. Up to radius 1 a single step is enough.
    const int seg = radius > 1 ? std::clamp(static_cast<int>(radius / 2), 4, 16) : 1;
    // Centre of each corner arc and its start angle in degrees. The y axis points down here, so
    // -90 is straight up and growing angles turn clockwise, from the top right corner round to the
    // top left.
    const float corners[4][3] = {{x1 - radius, y0 + radius, -90}, {x1 - radius, y1 - radius, 0},
                                 {x0 + radius, y1 - radius, 90}, {x0 + radius, y0 + radius, 180}};
    for (const auto& k : corners) {
        for (int i = 0; i <= seg; ++i) {
            const float a = (k[2] + 90.0f * i / seg) * static_cast<float>(M_PI) / 180.0f;
            vertices_.push_back({{k[0] + radius * std::cos(a), k[1] + radius * std::sin(a)}, col, {0, 0}});
        }
    }
    // Rim points without the centre. Each corner adds seg + 1 of them, so 5 steps make 24 rim
    // points and 24 triangles.
    const int n = static_cast<int>(vertices_.size()) - 1;
    for (int i = 1; i <= n; ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        // The last triangle returns to rim point 1 and closes the outline.
        indices_.push_back(i == n ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void SdlDrawer::DrawRect(const engine::DrawCommand& c) {
    FillRounded(c.center.x, c.center.y, c.size.x, c.size.y, c.cornerRadius, c.color);
}

void SdlDrawer::DrawSprite(const engine::DrawCommand& c) {
    const SpriteImage* img = c.sprite ? assets_.Sprite(*c.sprite) : nullptr;
    if (!img) {
        // No picture: a plain rounded tile keeps the scene readable.
        FillRounded(c.center.x, c.center.y, c.size.x, c.size.y, std::min(c.size.x, c.size.y) * 0.18f, c.color);
        return;
    }
    // The resampled copy is asked for in whole pixels, so a size of 63.6 by 40.2 asks for 64 by
    // 40. If none comes back, the original picture stays and is stretched below.
    if (software_ && !img->sliced() && c.rotation == 0 && !c.flipX && c.size.x > 0 && c.size.y > 0) {
        const int w = static_cast<int>(std::lround(c.size.x)), h = static_cast<int>(std::lround(c.size.y));
        if (const SpriteImage* sized = assets_.SpriteAtSize(*c.sprite, w, h)) img = sized;
    }
    const SDL_Color col = ToSdl(c.color);
    // Draws the current picture from the given texture, so that the coloured and the grey version
    // land on exactly the same pixels. Colour and alpha settings stay on a texture after a draw,
    // hence both are set each time.
    auto drawWith = [&](SDL_Texture* tex, Uint8 alpha) {
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, alpha);
        if (img->sliced() && c.rotation == 0) {
            // Nine slices: corners keep their size (shrunk only when the
            // picture is drawn smaller than its corners), edges and centre stretch.
            const float l = static_cast<float>(img->left), t = static_cast<float>(img->top);
            const float r = static_cast<float>(img->right), b = static_cast<float>(img->bottom);
            // Example: borders of 20 left and right in a picture drawn 20 wide give k = 0.5, so
            // each corner takes 10 pixels and the middle column none. The max with 1 avoids a
            // division by zero when both borders are 0.
            const float k = std::min({1.0f, c.size.x / std::max(1.0f, l + r), c.size.y / std::max(1.0f, t + b)});
            const float xs[4] = {0, l, static_cast<float>(img->w) - r, static_cast<float>(img->w)};
            const float ys[4] = {0, t, static_cast<float>(img->h) - b, static_cast<float>(img->h)};
            const float x0 = c.center.x - c.size.x / 2, y0 = c.center.y - c.size.y / 2;
            const float dx[4] = {x0, x0 + l * k, x0 + c.size.x - r * k, x0 + c.size.x};
            const float dy[4] = {y0, y0 + t * k, y0 + c.size.y - b * k, y0 + c.size.y};
            // Whole-pixel edges shared by neighbouring slices, so no seam opens between them.
            int ix[4], iy[4];
            for (int i = 0; i < 4; ++i) {
                ix[i] = static_cast<int>(std::lround(dx[i]));
                iy[i] = static_cast<int>(std::lround(dy[i]));
            }
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    SDL_Rect src{img->x + static_cast<int>(xs[i]), img->y + static_cast<int>(ys[j]),
                                 static_cast<int>(xs[i + 1] - xs[i]), static_cast<int>(ys[j + 1] - ys[j])};
                    SDL_Rect dst{ix[i], iy[j], ix[i + 1] - ix[i], iy[j + 1] - iy[j]};
                    // Empty slices are skipped: a border of 0, or a middle that the shrunk corners
                    // leave no room for.
                    if (src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0) SDL_RenderCopy(renderer_, tex, &src, &dst);
                }
            return;
        }
        // The picture may be only a part of its texture, so the source starts at its own offset.
        SDL_Rect src{img->x, img->y, img->w, img->h};
        SDL_FRect dst{c.center.x - std::fabs(c.size.x) / 2, c.center.y - std::fabs(c.size.y) / 2, std::fabs(c.size.x),
                      std::fabs(c.size.y)};
        if (img->w == static_cast<int>(std::lround(dst.w)) && img->h == static_cast<int>(std::lround(dst.h)) && c.rotation == 0) {
            // Already the right size: a plain copy at whole pixels.
            SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), img->w, img->h};
            SDL_RenderCopy(renderer_, tex, &src, &at);
            return;
        }
        int flip = c.flipX || c.size.x < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        if (c.size.y < 0) flip |= SDL_FLIP_VERTICAL;
        if (c.rotation == 0 && flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, tex, &src, &dst);
            return;
        }
        // Engine angles turn counter-clockwise; SDL's turn clockwise on screen.
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, -c.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    // Greying is a cross-fade: the coloured picture is drawn at its normal alpha, then the grey
    // one over it at alpha times g. With g = 0.5 on an opaque sprite the grey layer gets alpha
    // 128. At g = 1 the coloured pass is left out.
    const float g = c.grey ? std::clamp(c.greyAmount, 0.0f, 1.0f) : 0.0f;
    if (g < 1) drawWith(img->texture, col.a);
    if (g > 0 && img->grey) drawWith(img->grey, Byte(c.color.a * g));
}

void SdlDrawer::DrawText(const engine::DrawCommand& c) {
    if (!c.text || c.text->empty()) return;
    int w = 0, h = 0;
    // The texture belongs to the text cache and may be destroyed by a later Get, so it is used
    // only within this call.
    SDL_Texture* t = text_.Get(*c.text, static_cast<int>(std::lround(c.fontPixels)), c.bold, w, h);
    if (!t) return;
    // A label never spills out of its box: shrink it to fit the width.
    float scale = 1;
    // A width of 0 or less means no box and therefore no limit. Text 200 wide in a box of 100 gets
    // scale 0.5, which also halves its height and shadow offset.
    if (c.size.x > 0 && w > c.size.x) scale = c.size.x / static_cast<float>(w);
    const float dw = w * scale, dh = h * scale;
    // The command's x is the middle of the line by default, its left edge for a negative align and
    // its right edge for a positive one; y is the middle in all three cases.
    float x = c.center.x - dw / 2;
    if (c.align < 0) x = c.center.x;
    if (c.align > 0) x = c.center.x - dw;
    const SDL_FRect dst{x, c.center.y - dh / 2, dw, dh};
    auto copy = [&](engine::Color colour, float dx, float dy) {
        const SDL_Color col = ToSdl(colour);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        const SDL_FRect at{dst.x + dx, dst.y + dy, dst.w, dst.h};
        SDL_RenderCopyF(renderer_, t, nullptr, &at);
    };
    if (c.shadow.a > 0 && c.shadowPixels > 0) copy(c.shadow, 0, c.shadowPixels * scale);
    if (c.outline.a > 0 && c.outlinePixels > 0) {
        // Eight copies around the letters make the ring.
        const float r = std::max(1.0f, c.outlinePixels * scale), d = r * 0.7071f;
        const float ring[8][2] = {{r, 0}, {-r, 0}, {0, r}, {0, -r}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
        for (const auto& o : ring) copy(c.outline, o[0], o[1]);
    }
    // The letters come last so that they cover the shadow and the inner part of the ring.
    copy(c.color, 0, 0);
}

// Moves the mesh to screen coordinates and computes a key from the result in the same pass. Other
// renderers get the triangles directly; a software renderer gets a stored picture that is redrawn
// when the key or the output size differs.
void SdlDrawer::DrawMesh(const engine::DrawCommand& c) {
    if (!c.mesh) return;
    const auto& m = *c.mesh;
    vertices_.clear();
    uint64_t key = 1469598103934665603ull;  // what the mesh looks like on screen
    auto mix = [&key](float v) {
        uint32_t bits;
        // Copying the bytes reads the float's bits without breaking the aliasing rules. The
        // multiplication makes the key depend on order as well as on the values.
        std::memcpy(&bits, &v, sizeof bits);
        key = (key ^ bits) * 1099511628211ull;
    };
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        // Vertices beyond the end of the colour list are white.
        engine::Color col = i < m.colors.size() ? m.colors[i] : engine::Color::White();
        col.a *= c.meshAlpha;
        vertices_.push_back({{c.ax * m.vertices[i].x + c.bx, c.ay * m.vertices[i].y + c.by}, ToSdl(col), {0, 0}});
        mix(vertices_.back().position.x);
        mix(vertices_.back().position.y);
        mix(col.r), mix(col.g), mix(col.b), mix(col.a);
    }
    indices_.assign(m.triangles.begin(), m.triangles.end());
    for (int& i : indices_) {
        // Checked before anything reaches SDL, so one index out of range drops the whole mesh, not
        // just its triangle.
        if (i < 0 || static_cast<size_t>(i) >= vertices_.size()) return;  // a broken mesh draws nothing
        mix(static_cast<float>(i));
    }
    if (!software_) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        return;
    }
    // Filling big triangles pixel by pixel is the software renderer's slowest
    // work: draw a mesh once into a texture and reuse it while it looks the same.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    auto it = meshCache_.find(c.mesh);
    // The mesh address only finds the entry; the key decides whether it still fits. So a mesh
    // edited in place, or another one at the same address, is drawn anew.
    if (it == meshCache_.end() || it->second.key != key || it->second.w != w || it->second.h != h) {
        if (it != meshCache_.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (meshCache_.size() > 16) {
            for (auto& [mesh, cached] : meshCache_)
                if (cached.texture) SDL_DestroyTexture(cached.texture);
            meshCache_.clear();
        }
        MeshTexture cached{key, w, h, SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)};
        if (!cached.texture) {
            SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
            return;
        }
        // The old target is put back after the drawing; otherwise the rest of the list would land
        // in this texture.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, cached.texture);
        // A new target texture has undefined contents. Clearing it to full transparency lets the
        // scene show through wherever the mesh does not reach.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        it = meshCache_.insert_or_assign(c.mesh, cached).first;
    }
    // The texture is as large as the output and the vertices already are in screen coordinates, so
    // it is copied over the whole output without scaling.
    SDL_RenderCopy(renderer_, it->second.texture, nullptr, nullptr);
}

// The textures belong to the renderer, so the drawer has to go before the renderer is destroyed.
SdlDrawer::~SdlDrawer() {
    for (auto& [mesh, cached] : meshCache_)
        if (cached.texture) SDL_DestroyTexture(cached.texture);
}

}  // namespace sdl
