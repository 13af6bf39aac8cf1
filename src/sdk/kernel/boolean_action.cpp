#include "sdk/kernel/boolean_action.h"

#include <string>

#include "platform/engine/log.h"

namespace kernel {

BooleanAction::BooleanAction() {
    // The value prints as the platform's boolean text.
    Action += [](bool value) {
        engine::Log::Print(std::string("I just executed Event 6 with ") + (value ? "True" : "False"));
    };
}

}  // namespace kernel
