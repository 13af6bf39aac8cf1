#include "sdk/kernel/int_action.h"

#include <iostream>

// The printing handler is added during construction, so it runs before handlers that listeners add
// later.
IntAction::IntAction() {
    Action += [](int value) { std::cout << "I just executed Event 6 with " << value << std::endl; };
}
