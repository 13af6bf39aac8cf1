#pragma once
#include "sdk/kernel/base_action.h"

namespace kernel {

// A bool notification that starts with one default handler printing the
// raised value to standard output.
class BooleanAction : public BaseAction<bool> {
public:
    BooleanAction();
};

}  // namespace kernel
