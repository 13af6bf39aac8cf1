/*
 * Builds the object tree, places objects in it and tells components when their effective state
 * changes. A transform stores only values relative to its parent, and world values are worked out
 * on demand by recursing up to the root. An object counts as active when it and all its ancestors
 * have their own flag set, so both switching a flag and moving to another parent can send
 * activation hooks through a whole subtree. Per-component flags keep Awake to a single call and
 * pair each OnDisable with an earlier OnEnable.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"

namespace engine {
namespace {
// Positive angles turn x towards y: 90 degrees takes (1, 0) to (0, 1). Zero returns the input
// exactly, with no rounding.
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// ---- Transform ----

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Scale, then rotate, then move, then repeat in the parent. With scale 2, rotation 90 and position
// (10, 0), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vec3 inParent = localPosition_ + RotateZ(scaled, localEuler_.z);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first: (10, 2) in the example there
// goes to (0, 2), (2, 0) and back to (1, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = RotateZ(inParent - localPosition_, -localEuler_.z);
    // A zero scale has flattened that axis and cannot be undone, so the coordinate becomes 0
    // rather than infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

// The object's own scale and rotation do not move its origin, so only the parent's chain is
// applied.
Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

// Multiplies axis by axis and ignores rotation. Under a parent scaled (2, 1), a child of scale 1
// turned by 90 degrees reports (2, 1), although its x axis lies along the parent's unstretched y.
Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    Vec3 ps = p ? p->lossyScale() : Vec3::One();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// A plain sum that is not wrapped: 270 under 180 gives 450.
float Transform::worldRotationZ() const {
    Transform* p = parent();
    return localEuler_.z + (p ? p->worldRotationZ() : 0.0f);
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then our components, newest first.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        // A child takes its parent's scene, so one made under a persistent object is persistent as
        // well.
        raw->sceneId_ = parent->sceneId_;
        parent->children_.push_back(std::move(obj));
    } else {
        raw->sceneId_ = Engine::currentSceneId();
        Engine::AddRoot(std::move(obj));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // The object stays usable until the queue is emptied. Null and already destroyed objects are
    // ignored.
    if (object && !object->destroyed_) Engine::QueueDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    // The whole tree is marked from its root, because a scene unload looks only at roots and takes
    // their children along.
    root->ForEachDescendant([](GameObject& o) { o.sceneId_ = Engine::kPersistentScene; });
}

bool GameObject::persistent() const { return sceneId_ == Engine::kPersistentScene; }

// For "a/b/c" the head is "a" and "b/c" is looked up below it. If the first root named "a" has no
// such path, the next one of that name is tried. Inactive objects match.
GameObject* GameObject::Find(const std::string& path) {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& r : Engine::roots()) {
        if (r->destroyed_ || r->name_ != head) continue;
        if (slash == std::string::npos) return r.get();
        if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Matches direct children only; deeper levels need their full path.
GameObject* GameObject::FindChild(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto& ch : children_) {
        if (ch->destroyed_ || ch->name_ != head) continue;
        if (slash == std::string::npos) return ch.get();
        if (GameObject* found = ch->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Setting the same parent again does nothing, so it does not move the object to the end of its
    // siblings.
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Both values depend on the old parent chain and must be read before the object is detached.
    const Vec3 world = transform_.position();
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = Engine::TakeRoot(this);
    }
    parent_ = parent;
    if (parent) {
        // The object becomes the last sibling.
        parent->children_.push_back(std::move(self));
        // The subtree takes the new parent's scene, so a persistent object put under a scene
        // object stops being persistent. Moving to the root keeps the id.
        if (!persistent() || !parent->persistent()) {
            const int sid = parent->sceneId_;
            ForEachDescendant([sid](GameObject& o) { o.sceneId_ = sid; });
        }
    } else {
        Engine::AddRoot(std::move(self));
    }
    // Only the position is preserved; local rotation and scale now act under the new parent.
    if (worldPositionStays) transform_.SetPosition(world);
    const bool nowActive = activeInHierarchy();
    // Hooks run last, when ownership, parent and position are all in place.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    // On an active object Awake and OnEnable run inside AddComponent, before the caller gets its
    // pointer. Otherwise they wait for the first activation.
    if (activeInHierarchy() && !destroyed_) {
        raw->awoken_ = true;
        raw->Awake();
        // Tested again because Awake may have disabled the component, switched the object off or
        // already caused OnEnable.
        if (raw->enabled_ && !raw->enabledCalled_ && raw->owner_ && activeInHierarchy()) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive parent only the flag changes; the hooks follow when the parent is
    // activated.
    if (parentActive && !destroyed_) PropagateActivation(active);
}

void GameObject::PropagateActivation(bool nowActive) {
    // Components can toggle objects from their hooks, so index loops only.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            // An earlier hook switched the object off again, and that nested call has already sent
            // the OnDisable hooks, so the rest must not be enabled.
            if (!activeInHierarchy()) return;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // An inactive object runs no routines.
            c->StopAllRoutines();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        GameObject* ch = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, which spares its
        // whole subtree.
        if (ch->activeSelf_ && !ch->destroyed_) ch->PropagateActivation(nowActive);
    }
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    // Children get their hooks first, while this object is not yet marked.
    for (auto& ch : children_) ch->MarkDestroyed();
    const bool wasActive = activeInHierarchy();
    destroyed_ = true;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // A component on an inactive object that never woke gets no OnDestroy.
        if (c->awoken_ || wasActive) c->OnDestroy();
        c->StopAllRoutines();
    }
}

void GameObject::Visit(const std::function<void(GameObject&)>& fn) { ForEachDescendant(fn); }

}  // namespace engine
