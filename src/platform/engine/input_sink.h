#pragma once
#include "platform/engine/keys.h"

namespace engine {

// Where a front end delivers raw input and the app's leave / return events.
// This base hands everything straight to the engine; a sink in between (a
// session recorder) can hold, reshape or drop events first. Pointer points
// are screen pixels, origin bottom-left.
class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void PointerDown(float x, float y);
    virtual void PointerMove(float x, float y);
    virtual void PointerUp(float x, float y);
    virtual void BackKey();
    // A key of keyboard play (the back key has its own call).
    virtual void KeyDown(Key key);
    // The window was minimised (true) or restored (false).
    virtual void AppPause(bool paused);
    virtual void AppFocus(bool focused);
};

}  // namespace engine
