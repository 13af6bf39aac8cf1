/*
 * Turns raw pointer and key events into a steady per-frame state, then into clicks and touches on
 * scene objects. Fed events only wait in a queue; BeginFrame folds them into position, held state
 * and edges, and Dispatch, which must follow it, acts on those edges. UI is asked first, and
 * colliders are tried only where no UI graphic was hit. The target of a press is remembered across
 * frames so that the release reaches the same object, and destruction has to clear that memory
 * through ForgetObject. Typed keys take a separate path and wait until somebody takes them.
 */
#include "platform/engine/input.h"

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"

namespace engine {
namespace {
struct RawEvent {
    enum Kind { Down, Move, Up, Back } kind;
    float x, y;
};
// The pressed pointers are borrowed. Each is set and cleared together with its object, which is
// what the liveness and ForgetObject checks compare.
struct InputState {
    std::vector<RawEvent> pending;
    std::vector<Key> keys;
    bool held = false, down = false, up = false, back = false;
    Vec3 position{};
    // A press and its release must land on one frame each, even when both
    // arrive together, so a release waiting behind a press is kept here.
    std::vector<RawEvent> carry;
    UIButton* pressedButton = nullptr;
    GameObject* pressedButtonObj = nullptr;
    BoxCollider2D* pressedCollider = nullptr;
    GameObject* pressedColliderObj = nullptr;
};
InputState& S() {
    static InputState s;
    return s;
}

// One group with blocksRaycasts off anywhere above is enough to let the pointer pass through the
// whole subtree.
bool BlocksRaycasts(const GameObject* o) {
    for (const GameObject* p = o; p; p = p->parent())
        if (auto* g = p->GetComponent<PanelGroup>())
            if (!g->blocksRaycasts) return false;
    return true;
}
// Unlike BlocksRaycasts, this does not hide a graphic from the pointer. A button in a
// non-interactable group still covers what lies behind it but takes no press.
bool Interactable(const GameObject* o) {
    for (const GameObject* p = o; p; p = p->parent())
        if (auto* g = p->GetComponent<PanelGroup>())
            if (!g->interactable) return false;
    return true;
}

// Later siblings draw over earlier ones, so the last hit in drawing order wins.
void CollectHit(GameObject& o, Vec2 screen, GameObject*& hit) {
    // An inactive object ends the walk for its whole subtree, so ancestors need no separate check.
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* g = o.GetComponent<UIGraphic>()) {
        auto* rt = o.GetComponent<RectTransform>();
        // Overwrites any earlier hit.
        if (g->enabled() && g->raycastTarget && rt && rt->ScreenRect().Contains(screen) && BlocksRaycasts(&o)) hit = &o;
    }
    // Children are visited even when the point is outside this object's rectangle, as they may
    // extend beyond it.
    for (auto& ch : o.children()) CollectHit(*ch, screen, hit);
}

bool Alive(GameObject* o) {
    if (!o) return false;
    // Objects are only freed at the end of a frame; a destroyed flag is enough.
    return !o->destroyed();
}
}  // namespace

// The button number is ignored here and below; there is a single pointer.
bool Input::GetMouseButtonDown(int) { return S().down; }
bool Input::GetMouseButton(int) { return S().held; }
bool Input::GetMouseButtonUp(int) { return S().up; }
Vec3 Input::mousePosition() { return S().position; }
bool Input::GetBackKeyDown() { return S().back; }

GameObject* Input::RaycastUI(Vec2 screen) {
    GameObject* best = nullptr;
    // Starts far below zero so that canvases with negative sorting orders can still win.
    int bestOrder = -1 << 30;
    for (auto& root : Engine::roots()) {
        if (!root->activeSelf() || root->destroyed()) continue;
        // Only a canvas on a root object is considered.
        auto* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        GameObject* hit = nullptr;
        CollectHit(*root, screen, hit);
        // On equal orders the later root wins: with hits on canvases of order 0, 5 and 5, the
        // third is chosen. A canvas without a hit changes nothing.
        if (hit && canvas->sortingOrder >= bestOrder) {
            best = hit;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

bool Input::IsPointerOverUI() { return RaycastUI({S().position.x, S().position.y}) != nullptr; }

BoxCollider2D* Input::RaycastCollider(Vec3 world) {
    BoxCollider2D* best = nullptr;
    float bestZ = 0;
    for (auto& root : Engine::roots()) {
        root->ForEachDescendant([&](GameObject& o) {
            // The walk also enters children of inactive objects, so the full hierarchy has to be
            // checked here.
            if (o.destroyed() || !o.activeInHierarchy()) return;
            auto* c = o.GetComponent<BoxCollider2D>();
            if (!c || !c->enabled() || !c->ContainsWorldPoint(world)) return;
            const float z = o.transform().position().z;
            // The camera looks along +z: the smaller z is in front; ties go to the later one.
            if (!best || z <= bestZ) {
                best = c;
                bestZ = z;
            }
        });
    }
    return best;
}

// Feeding changes nothing visible until the next BeginFrame, so the state stays the same
// throughout a frame. The queue has no lock, so feed it from the thread that runs the frames.
void Input::FeedPointerDown(float x, float y) { S().pending.push_back({RawEvent::Down, x, y}); }
void Input::FeedPointerMove(float x, float y) { S().pending.push_back({RawEvent::Move, x, y}); }
void Input::FeedPointerUp(float x, float y) { S().pending.push_back({RawEvent::Up, x, y}); }
void Input::FeedBackKey() { S().pending.push_back({RawEvent::Back, 0, 0}); }
void Input::FeedKey(Key key) { S().keys.push_back(key); }
std::vector<Key> Input::TakeKeys() {
    std::vector<Key> out;
    // The swap empties the queue, so each key is handed out once. BeginFrame leaves unread keys in
    // place.
    out.swap(S().keys);
    return out;
}

void Input::BeginFrame() {
    auto& s = S();
    s.down = s.up = s.back = false;
    std::vector<RawEvent> events;
    // Events held back last time go ahead of the new ones, which keeps the order of arrival.
    events.swap(s.carry);
    for (auto& e : s.pending) events.push_back(e);
    s.pending.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        const RawEvent& e = events[i];
        // Down, Up, Down arriving together take three frames: the first reports the press and
        // carries two events, the second reports the release and carries one, the third reports
        // the new press. Moves and back keys behind the cut wait too.
        if ((e.kind == RawEvent::Up && s.down) || (e.kind == RawEvent::Down && (s.up || s.down))) {
            // An edge already happened this frame: the rest waits for the next one.
            s.carry.assign(events.begin() + static_cast<long>(i), events.end());
            break;
        }
        switch (e.kind) {
            case RawEvent::Down:
                s.position = {e.x, e.y, 0};
                // A second press while already held moves the pointer but makes no new edge.
                if (!s.held) s.down = true;
                s.held = true;
                break;
            case RawEvent::Move: s.position = {e.x, e.y, 0}; break;
            case RawEvent::Up:
                s.position = {e.x, e.y, 0};
                // A release without a press, for instance after Reset, makes no edge.
                if (s.held) s.up = true;
                s.held = false;
                break;
            case RawEvent::Back: s.back = true; break;
        }
    }
}

void Input::Dispatch() {
    auto& s = S();
    const Vec2 screen{s.position.x, s.position.y};
    if (s.down) {
        // The hit graphic is often a label or picture inside the button, so the button is looked
        // up from there towards the root. If the nearest one refuses, the press is swallowed and
        // no outer button or collider is tried.
        GameObject* hit = RaycastUI(screen);
        s.pressedButton = nullptr;
        s.pressedButtonObj = nullptr;
        if (hit) {
            if (auto* b = hit->GetComponentInParent<UIButton>()) {
                if (b->interactable && b->enabled() && Interactable(b->gameObject())) {
                    s.pressedButton = b;
                    s.pressedButtonObj = b->gameObject();
                    b->pressed_ = true;
                }
            }
        } else if (Camera* cam = Camera::main()) {
            // A covered collider cannot be touched, as on a phone.
            if (BoxCollider2D* c = RaycastCollider(cam->ScreenToWorldPoint(s.position))) {
                s.pressedCollider = c;
                s.pressedColliderObj = c->gameObject();
                // Loops by index, since a hook may add components and make the vector reallocate.
                for (size_t i = 0; i < c->gameObject()->components().size(); ++i) {
                    Component* comp = c->gameObject()->components()[i].get();
                    if (comp->isActiveAndEnabled()) comp->OnMouseDown();
                }
            }
        }
    } else if (s.held && Alive(s.pressedColliderObj)) {
        // Dragging starts the frame after the press and repeats each frame while held, even if the
        // pointer rests or has left the collider.
        for (size_t i = 0; i < s.pressedColliderObj->components().size(); ++i) {
            Component* comp = s.pressedColliderObj->components()[i].get();
            if (comp->isActiveAndEnabled()) comp->OnMouseDrag();
        }
    }
    if (s.up) {
        if (s.pressedButton && Alive(s.pressedButtonObj)) {
            UIButton* b = s.pressedButton;
            // The pressed look ends on release whether or not a click follows.
            b->pressed_ = false;
            // Asks again what is on top, so sliding off the button, or something now covering it,
            // cancels the click.
            GameObject* hit = RaycastUI(screen);
            const bool over = hit && hit->GetComponentInParent<UIButton>() == b;
            // Checked once more because the button may have been disabled while it was held.
            if (over && b->isActiveAndEnabled() && b->interactable && Interactable(b->gameObject())) b->Click();
        }
        s.pressedButton = nullptr;
        s.pressedButtonObj = nullptr;
        if (Alive(s.pressedColliderObj)) {
            GameObject* obj = s.pressedColliderObj;
            Camera* cam = Camera::main();
            auto* c = obj->GetComponent<BoxCollider2D>();
            // Worked out before the hooks run, since they may move the object. Only the collider
            // itself is tested, so something now in front of it does not cancel.
            const bool over = cam && c && c->isActiveAndEnabled() && c->ContainsWorldPoint(cam->ScreenToWorldPoint(s.position));
            for (size_t i = 0; i < obj->components().size(); ++i) {
                Component* comp = obj->components()[i].get();
                // Sent wherever the pointer is released; OnMouseUpAsButton below also needs it to
                // be over the collider.
                if (comp->isActiveAndEnabled()) comp->OnMouseUp();
            }
            if (over && Alive(obj)) {
                for (size_t i = 0; i < obj->components().size(); ++i) {
                    Component* comp = obj->components()[i].get();
                    if (comp->isActiveAndEnabled()) comp->OnMouseUpAsButton();
                }
            }
        }
        s.pressedCollider = nullptr;
        s.pressedColliderObj = nullptr;
    }
}

// DestroyNow calls this for each object about to be freed. Without it, the next release would
// follow a dangling pointer; with it, that press simply ends without a click.
void Input::ForgetObject(GameObject* object) {
    auto& s = S();
    if (s.pressedButtonObj == object) {
        s.pressedButton = nullptr;
        s.pressedButtonObj = nullptr;
    }
    if (s.pressedColliderObj == object) {
        s.pressedCollider = nullptr;
        s.pressedColliderObj = nullptr;
    }
}

// Drops waiting events and the held state as well, so a finger still down counts only after its
// next press.
void Input::Reset() { S() = InputState{}; }

}  // namespace engine
