#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math_types.h"

namespace engine {

class GameObject;

// Position, scale and z rotation of an object relative to its parent.
// Rotation is kept as Euler angles in degrees; only z turns a 2-D picture.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;  // world scale
    float worldRotationZ() const;
    // Local point of this transform to world, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    GameObject* gameObject() const { return owner_; }

private:
    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEuler_{};
};

// A scene object: a transform, an active flag, components and children.
// Objects belong to the scene that made them unless marked to survive loads.
class GameObject {
public:
    // Creates an object under `parent` (or at the root of the current scene).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame, children included.
    static void Destroy(GameObject* object);
    static void DontDestroyOnLoad(GameObject* object);
    // First root object (active or not) of that name, or a path "a/b/c".
    static GameObject* Find(const std::string& path);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool destroyed() const { return destroyed_; }
    bool persistent() const;

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* FindChild(const std::string& path) const;
    // Moves this object under another parent (nullptr: to the root).
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    int siblingIndex() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf_) continue;
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine side.
    int sceneId() const { return sceneId_; }
    void SetSceneId(int id) { sceneId_ = id; }
    // Visits this object and every descendant, parents first.
    void Visit(const std::function<void(GameObject&)>& fn);
    template <class Fn>
    void ForEachDescendant(Fn&& fn) {
        fn(*this);
        for (auto& ch : children_) ch->ForEachDescendant(fn);
    }

private:
    friend class Engine;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();

    std::string name_;
    Transform transform_{this};
    bool activeSelf_ = true;
    bool destroyed_ = false;
    int sceneId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// An object template: builds a fresh copy of some object under a parent.
using ObjectTemplate = std::function<GameObject*(GameObject* parent)>;
inline GameObject* Instantiate(const ObjectTemplate& tmpl, GameObject* parent = nullptr) {
    return tmpl ? tmpl(parent) : nullptr;
}

}  // namespace engine
