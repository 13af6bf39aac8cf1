/*
 * Installs a logging handler at construction, so it runs before handlers added later.
 */
#include "sdk/kernel/int_action.h"

#include <string>

#include "platform/engine/log.h"

namespace kernel {

IntAction::IntAction() {
    Action += [](int value) { engine::Log::Print("I just executed Event 6 with " + std::to_string(value)); };
}

}  // namespace kernel
