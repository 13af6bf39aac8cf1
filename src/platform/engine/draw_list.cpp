/*
 * Flattens the active scene into one back-to-front list of draw commands in pixels, with y running
 * down from the top. World renderers are gathered from the roots, sorted by sorting order and
 * appended first; root canvases are then sorted and walked, so UI covers the world. Commands point
 * at the sprites, texts, meshes and materials of the components instead of copying them, so the
 * list has to be used before those change or are destroyed.
 */
#include "platform/engine/draw_list.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {
struct Sortable {
    int order;
    size_t sequence;
    DrawCommand cmd;
};

// Scratch buffers kept between frames to reuse their memory; CollectDrawList clears each one
// before filling it.
thread_local std::vector<Sortable> g_world;
thread_local std::vector<const GameObject*> g_canvases;

// Walks depth first. An inactive or destroyed object hides its whole subtree, while a disabled
// component hides just itself.
void CollectWorld(GameObject& o, const Camera& cam, size_t& seq) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (o.GetComponent<Canvas>()) return;  // UI is drawn on its own pass
    const float H = static_cast<float>(Screen::height());
    const Rect& frame = Screen::layout().frame;
    // orthographicSize is half the visible height in world units: a frame 1920 pixels high with
    // size 9.6 gives 1920 / 19.2 = 100 pixels per unit.
    const float pixelsPerUnit = frame.height / (2 * cam.orthographicSize);
    for (auto& comp : o.components()) {
        if (!comp->enabled()) continue;
        Component* c = comp.get();
        if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
            if (sr->sprite.empty() || sr->color.a <= 0) continue;
            const Vec3 p = cam.WorldToScreenPoint(o.transform().position());
            const Vec3 s = o.transform().lossyScale();
            DrawCommand d;
            d.kind = DrawCommand::Kind::Sprite;
            d.sprite = &sr->sprite;
            // Screen points count y up from the bottom, so with H 1920 a point at y 1900 becomes
            // 20.
            d.center = {p.x, H - p.y};
            d.size = {sr->size.x * s.x * pixelsPerUnit, sr->size.y * s.y * pixelsPerUnit};
            d.rotation = o.transform().worldRotationZ();
            d.color = sr->color;
            d.flipX = sr->flipX;
            g_world.push_back({sr->sortingOrder, seq++, d});
        } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
            if (tm->text.empty() || tm->color.a <= 0) continue;
            const Vec3 p = cam.WorldToScreenPoint(o.transform().position());
            const Vec3 s = o.transform().lossyScale();
            DrawCommand d;
            d.kind = DrawCommand::Kind::Text;
            d.text = &tm->text;
            d.center = {p.x, H - p.y};
            d.fontPixels = tm->characterSize * s.y * pixelsPerUnit;
            d.color = tm->color;
            d.align = tm->anchor == TextMesh::Anchor::Left ? -1 : (tm->anchor == TextMesh::Anchor::Right ? 1 : 0);
            d.bold = tm->bold;
            d.outline = tm->outline.WithAlpha(tm->outline.a * tm->color.a);
            d.outlinePixels = tm->outlineWidth * d.fontPixels;
            g_world.push_back({tm->sortingOrder, seq++, d});
        } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            if (!mr->mesh || mr->mesh->vertices.empty()) continue;
            DrawCommand d;
            d.kind = DrawCommand::Kind::Mesh;
            d.mesh = mr->mesh.get();
            d.material = mr->material.get();
            d.meshAlpha = mr->material ? mr->material->GetFloat("_alpha", 1) : 1;
            // World to screen for this mesh (position and scale of the object).
            const Vec3 origin = o.transform().position();
            const Vec3 s = o.transform().lossyScale();
            const Vec3 camPos = cam.transform().position();
            // A vertex v maps to (ax * v.x + bx, ay * v.y + by), with the camera position falling
            // on the frame centre; the object's rotation does not enter. At 100 pixels per unit,
            // with H 1920, a 1080 by 1920 frame at 0,0 and the camera at the origin, an object at
            // (2, 3) gets bx = 200 + 540 = 740 and by = 1920 - 960 - 300 = 660. ay is negative
            // because world y points up.
            d.ax = s.x * pixelsPerUnit;
            d.bx = (origin.x - camPos.x) * pixelsPerUnit + frame.x + frame.width / 2;
            d.ay = -s.y * pixelsPerUnit;
            d.by = H - (frame.y + frame.height / 2) - (origin.y - camPos.y) * pixelsPerUnit;
            g_world.push_back({mr->sortingOrder, seq++, d});
        }
    }
    for (auto& ch : o.children()) CollectWorld(*ch, cam, seq);
}

// Appends a parent before its children, so later siblings cover earlier ones. Group alphas
// multiply on the way down: 0.5 inside 0.5 draws at 0.25, and a subtree at 0.001 or below is
// dropped.
void CollectUI(GameObject& o, float parentAlpha, DrawList& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    float alpha = parentAlpha;
    if (auto* g = o.GetComponent<PanelGroup>()) alpha *= g->alpha;
    if (alpha <= 0.001f) return;
    // Without a RectTransform the object draws nothing itself, but its children are still visited.
    if (auto* rt = o.GetComponent<RectTransform>()) {
        const float H = static_cast<float>(Screen::height());
        Canvas* canvas = rt->canvas();
        const float k = canvas ? canvas->ScaleFactor() : 1;
        for (auto& comp : o.components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<UIImage*>(comp.get())) {
                if (img->color.a * alpha <= 0) continue;
                const Rect r = img->fillsScreen ? Rect{0, 0, static_cast<float>(Screen::width()), H} : rt->ScreenRect();
                DrawCommand d;
                d.kind = img->sprite.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Sprite;
                d.sprite = img->sprite.empty() ? nullptr : &img->sprite;
                d.center = {r.x + r.width / 2, H - (r.y + r.height / 2)};
                d.size = {r.width, r.height};
                d.rotation = o.transform().localEulerAngles().z;
                d.color = img->color.WithAlpha(img->color.a * alpha);
                d.cornerRadius = img->cornerRadius * k;
                out.commands.push_back(d);
            } else if (auto* txt = dynamic_cast<UIText*>(comp.get())) {
                if (txt->text.empty() || txt->color.a * alpha <= 0) continue;
                const Rect r = rt->ScreenRect();
                DrawCommand d;
                d.kind = DrawCommand::Kind::Text;
                d.text = &txt->text;
                d.align = txt->align == UIText::Align::Left ? -1 : (txt->align == UIText::Align::Right ? 1 : 0);
                const float x = d.align < 0 ? r.x : (d.align > 0 ? r.x + r.width : r.x + r.width / 2);
                d.center = {x, H - (r.y + r.height / 2)};
                d.size = {r.width, r.height};
                // Carries extra scaling of the rect over to the font. A canvas height of 50 with k
                // 2 and 150 pixels on screen gives 1.5, so font size 20 becomes 20 * 2 * 1.5 = 60
                // pixels. The floor avoids dividing by zero for a flat rect.
                const float sy = r.height / std::max(1e-3f, rt->CanvasRectOf().height * k);
                d.fontPixels = txt->fontSize * k * sy;
                d.color = txt->color.WithAlpha(txt->color.a * alpha);
                d.bold = txt->bold;
                d.shadow = txt->shadow.WithAlpha(txt->shadow.a * alpha);
                d.shadowPixels = txt->shadowOffset * d.fontPixels;
                out.commands.push_back(d);
            }
        }
    }
    for (auto& ch : o.children()) CollectUI(*ch, alpha, out);
}
}  // namespace

void CollectDrawList(DrawList& out) {
    out.commands.clear();
    out.width = Screen::width();
    out.height = Screen::height();
    Camera* cam = Camera::main();
    // With no main camera the world is skipped and clearColor keeps the caller's value; the UI is
    // still collected.
    if (cam) {
        out.clearColor = cam->backgroundColor;
        g_world.clear();
        size_t seq = 0;
        for (auto& root : Engine::roots()) CollectWorld(*root, *cam, seq);
        // The sort is stable, so equal orders keep the order of the scene walk: 5, 0, 5 comes out
        // as 0, first 5, second 5.
        std::stable_sort(g_world.begin(), g_world.end(), [](const Sortable& a, const Sortable& b) { return a.order < b.order; });
        // The shader-wide grey switch drains the world towards grey.
        const bool grey = Shader::IsKeywordEnabled("GRAYSCALE_ON");
        const float greyAmount = grey ? Shader::GetGlobalFloat("_GrayScaleFactor", 0) : 0;
        for (auto& s : g_world) {
            // Set before any UI command is appended, so the switch affects world commands alone.
            s.cmd.grey = grey;
            s.cmd.greyAmount = greyAmount;
            out.commands.push_back(s.cmd);
        }
    }
    g_canvases.clear();
    for (auto& root : Engine::roots())
        if (root->activeSelf() && !root->destroyed() && root->GetComponent<Canvas>()) g_canvases.push_back(root.get());
    // The filter above admits just root objects with a Canvas, so GetComponent is not null here. A
    // higher sortingOrder is drawn later and lands on top; a canvas nested in another is drawn
    // with its parent, and its own order is not consulted.
    std::stable_sort(g_canvases.begin(), g_canvases.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetComponent<Canvas>()->sortingOrder < b->GetComponent<Canvas>()->sortingOrder;
    });
    for (const GameObject* c : g_canvases) CollectUI(*const_cast<GameObject*>(c), 1, out);
}

}  // namespace engine
