#pragma once
#include "sdk/kernel/base_action.h"

namespace kernel {

// An int notification that starts with one default handler printing the
// raised value to standard output.
class IntAction : public BaseAction<int> {
public:
    IntAction();
};

}  // namespace kernel
