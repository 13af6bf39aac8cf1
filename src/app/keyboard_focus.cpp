/*
 * Finds what a press could land on right now and moves a keyboard focus among those targets, with
 * four thin bars drawn around the focused one. Reachable gathers buttons and named tap targets and
 * keeps those whose centre passes the real hit test. Step, Focused and LateUpdate work from a
 * freshly built list, so the focus is just an object pointer to look up in it. Start has to create
 * the bars before PlaceRing can move them.
 */
#include "app/keyboard_focus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui_build.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/engine/tap_targets.h"
#include "platform/engine/ui.h"

namespace app {
namespace {
using engine::GameObject;

bool IsTraySlot(const std::string& name) { return name.size() == 5 && name.compare(0, 4, "slot") == 0; }

// Climbs from the hit object through its parents, so a hit on a child of the target counts too. A
// null hit gives false.
bool Within(const GameObject* hit, const GameObject* target) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == target) return true;
    return false;
}

// A press at the target's centre would land on it, as the real hit test says.
bool Reaches(const GameObject* object, engine::Vec2 point) {
    GameObject* hit = engine::Input::RaycastUI(point);
    if (object->GetComponent<engine::RectTransform>()) {
        if (hit) return Within(hit, object);
        // A bare area (no picture of its own) takes the presses nothing else does.
        return !object->GetComponent<engine::UIGraphic>();
    }
    // A world object gets the press only when no UI element lies over the point.
    if (hit) return false;
    engine::Camera* cam = engine::Camera::main();
    auto* collider = object->GetComponent<engine::BoxCollider2D>();
    return cam && collider && engine::Input::RaycastCollider(cam->ScreenToWorldPoint({point.x, point.y, 0})) == collider;
}

void Consider(GameObject* o, std::vector<KeyboardFocus::Target>& out) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    for (const auto& t : out)
        if (t.object == o) return;
    KeyboardFocus::Target t;
    t.object = o;
    if (auto* rt = o->GetComponent<engine::RectTransform>()) {
        if (!engine::GroupsAllowInput(o)) return;
        if (auto* b = o->GetComponent<engine::UIButton>(); b && (!b->interactable || !b->enabled())) return;
        t.box = rt->ScreenRect();
        t.point = t.box.Center();
    } else {
        auto* c = o->GetComponent<engine::BoxCollider2D>();
        engine::Camera* cam = engine::Camera::main();
        if (!c || !c->enabled() || !cam) return;
        const engine::Vec3 centre = o->transform().TransformPoint({c->offset.x, c->offset.y, 0});
        // Two opposite corners are projected so the box is in pixels, as for UI targets: lo (100,
        // 200) and hi (180, 260) give an 80 by 60 box centred on (140, 230).
        const engine::Vec3 lo = cam->WorldToScreenPoint({centre.x - c->size.x / 2, centre.y - c->size.y / 2, 0});
        const engine::Vec3 hi = cam->WorldToScreenPoint({centre.x + c->size.x / 2, centre.y + c->size.y / 2, 0});
        t.box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        t.point = t.box.Center();
    }
    // The hit test needs the computed centre, so it comes last. A target covered at its centre is
    // left out even if its edges show.
    if (t.box.width <= 0 || t.box.height <= 0 || !Reaches(o, t.point)) return;
    out.push_back(t);
}
}  // namespace

std::vector<KeyboardFocus::Target> KeyboardFocus::Reachable() {
    std::vector<Target> out;
    for (auto& root : engine::Engine::roots()) {
        if (!root->activeSelf() || root->destroyed()) continue;
        root->ForEachDescendant([&](GameObject& o) {
            if (o.GetComponent<engine::UIButton>()) Consider(&o, out);
        });
    }
    for (const std::string& name : engine::TapTargets::Names())
        if (!IsTraySlot(name)) Consider(engine::TapTargets::Find(name), out);
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        // One row when the centres are closer than half the smaller height.
        const float rowTolerance = std::min(a.box.height, b.box.height) / 2;
        if (std::fabs(a.point.y - b.point.y) > rowTolerance) return a.point.y > b.point.y;
        return a.point.x < b.point.x;
    });
    return out;
}

void KeyboardFocus::Step(Move move) {
    const std::vector<Target> targets = Reachable();
    if (targets.empty()) {
        focused_ = nullptr;
        return;
    }
    int at = -1;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].object == focused_) at = static_cast<int>(i);
    const int n = static_cast<int>(targets.size());
    if (at < 0) {
        focused_ = (move == Move::Previous ? targets.back() : targets.front()).object;
        return;
    }
    if (move == Move::Next || move == Move::Previous) {
        // Adding n - 1 steps back without going negative: with 4 targets, Previous from index 0
        // gives 3 % 4 = 3, the last one.
        focused_ = targets[static_cast<size_t>((at + (move == Move::Next ? 1 : n - 1)) % n)].object;
        return;
    }
    // The nearest target on that side, straight lines weighing more.
    const engine::Vec2 from = targets[static_cast<size_t>(at)].point;
    const engine::Vec2 dir = move == Move::Left ? engine::Vec2{-1, 0}
                             : move == Move::Right ? engine::Vec2{1, 0}
                             : move == Move::Up ? engine::Vec2{0, 1}
                                                : engine::Vec2{0, -1};
    float best = 0;
    const GameObject* chosen = nullptr;
    for (const Target& t : targets) {
        const float dx = t.point.x - from.x, dy = t.point.y - from.y;
        const float along = dx * dir.x + dy * dir.y;
        // Drops the focused target itself, whose distance is 0, and whatever lies behind it or
        // level with it.
        if (along <= 1) continue;
        const float across = std::fabs(dx * dir.y - dy * dir.x);
        // Moving right, a target 100 away at the same height costs 100, while one 60 right and 30
        // up costs 60 + 2 * 30 = 120, so the first wins. On a tie the earlier one in reading order
        // stays.
        const float cost = along + 2 * across;
        if (!chosen || cost < best) {
            best = cost;
            chosen = t.object;
        }
    }
    // With nothing on that side the focus stays put; arrows don't wrap as Tab does.
    if (chosen) focused_ = const_cast<GameObject*>(chosen);
}

bool KeyboardFocus::Focused(Target& out) const {
    if (!focused_) return false;
    for (const Target& t : Reachable())
        if (t.object == focused_) {
            out = t;
            return true;
        }
    return false;
}

void KeyboardFocus::Start() {
    for (int i = 0; i < 4; ++i) {
        ring_[i] = UiBuild::Rect(gameObject(), "FocusEdge" + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0});
        UiBuild::Image(ring_[i], "", engine::Color{1.0f, 0.86f, 0.2f, 1}, 0, false);
        ring_[i]->SetActive(false);
    }
}

// Turns screen pixels into canvas units measured from the frame's corner. With box.x 220, f.x 20
// and k 2, x0 is 100 - 8 = 92; a box 100 pixels wide gives w = 50 + 16 = 66.
void KeyboardFocus::PlaceRing(const engine::Rect& box) {
    auto* canvas = gameObject()->GetComponent<engine::Canvas>();
    const float k = canvas ? canvas->ScaleFactor() : 1;
    const engine::Rect& f = engine::Screen::layout().frame;
    // Reference units of the canvas, a little outside the box.
    const float gap = 8, edge = 8;
    const float x0 = (box.x - f.x) / k - gap, y0 = (box.y - f.y) / k - gap;
    const float w = box.width / k + 2 * gap, h = box.height / k + 2 * gap;
    // Bottom, top, left, right. The horizontal bars run one edge further at both ends to fill the
    // corners.
    const engine::Rect edges[4] = {{x0 - edge, y0 - edge, w + 2 * edge, edge},
                                   {x0 - edge, y0 + h, w + 2 * edge, edge},
                                   {x0 - edge, y0, edge, h},
                                   {x0 + w, y0, edge, h}};
    for (int i = 0; i < 4; ++i) {
        auto* rt = ring_[i]->GetComponent<engine::RectTransform>();
        rt->anchoredPosition = {edges[i].x, edges[i].y};
        rt->sizeDelta = {edges[i].width, edges[i].height};
        ring_[i]->SetActive(true);
    }
}

// Placing the ring again each time lets it follow a moving target. When the target can't be
// reached the bars are hidden but focused_ is kept, so the ring comes back if the target becomes
// reachable again.
void KeyboardFocus::LateUpdate() {
    Target t;
    if (Focused(t)) {
        PlaceRing(t.box);
        return;
    }
    for (auto* edge : ring_)
        if (edge) edge->SetActive(false);
}

}  // namespace app
