#include "sdk/kernel/boolean_action.h"

#include <iostream>

BooleanAction::BooleanAction() {
    // The value prints as the platform's boolean text.
    Action += [](bool value) {
        std::cout << "I just executed Event 6 with " << (value ? "True" : "False") << std::endl;
    };
}
