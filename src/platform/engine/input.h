#pragma once
#include <vector>

#include "platform/engine/keys.h"
#include "platform/engine/math_types.h"

namespace engine {

class GameObject;
class UIButton;
class BoxCollider2D;

// Input state of the current frame: the primary pointer (mouse button or
// finger) in screen pixels with the origin at the bottom left, and the
// device back key. Backends feed raw events; the engine turns them into
// per-frame edges once a frame.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec3 mousePosition();
    // The device back key went down this frame.
    static bool GetBackKeyDown();
    // The pointer is over a UI element that catches it.
    static bool IsPointerOverUI();
    // Topmost UI element that catches the pointer at a screen point, if any.
    static GameObject* RaycastUI(Vec2 screen);
    // Topmost collider under a world point, if any.
    static BoxCollider2D* RaycastCollider(Vec3 world);

    // Backend side: raw events, applied at the next frame.
    static void FeedPointerDown(float x, float y);
    static void FeedPointerMove(float x, float y);
    static void FeedPointerUp(float x, float y);
    static void FeedBackKey();
    // A key press for keyboard play; taken by whoever turns keys into
    // pointer gestures.
    static void FeedKey(Key key);
    static std::vector<Key> TakeKeys();

    // Engine side: computes this frame's edges, then delivers UI clicks and
    // collider events.
    static void BeginFrame();
    static void Dispatch();
    // An object is about to be freed: drop any press that refers to it.
    static void ForgetObject(GameObject* object);
    static void Reset();
};

}  // namespace engine
