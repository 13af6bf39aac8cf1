#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/headless/headless_runtime.h"

namespace testsupport {

// A headless engine for one test: `Obj("x")` makes an object, `Frames(n)` /
// `Seconds(s)` runs the loop at 1/60 s a frame. Everything is torn down after.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { runtime_ = std::make_unique<headless::HeadlessRuntime>(); }
    void TearDown() override { runtime_.reset(); }

    engine::GameObject* Obj(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
    void Frames(int n) { runtime_->Frames(n); }
    void Seconds(double s) { runtime_->RunSeconds(s); }
    headless::HeadlessRuntime& rt() { return *runtime_; }

private:
    std::unique_ptr<headless::HeadlessRuntime> runtime_;
};

}  // namespace testsupport
