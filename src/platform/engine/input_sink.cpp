/*
 * Stateless forwarding from the virtual sink methods to the static functions of Input and Engine.
 * Arguments pass through unchanged, so an override that has held or reshaped an event delivers it
 * by calling the base method.
 */
#include "platform/engine/input_sink.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"

namespace engine {

void InputSink::PointerDown(float x, float y) { Input::FeedPointerDown(x, y); }
void InputSink::PointerMove(float x, float y) { Input::FeedPointerMove(x, y); }
void InputSink::PointerUp(float x, float y) { Input::FeedPointerUp(x, y); }
void InputSink::BackKey() { Input::FeedBackKey(); }
void InputSink::KeyDown(Key key) { Input::FeedKey(key); }
void InputSink::AppPause(bool paused) { Engine::SendApplicationPause(paused); }
void InputSink::AppFocus(bool focused) { Engine::SendApplicationFocus(focused); }

}  // namespace engine
