#pragma once
#include "sdk/kernel/handler_list.h"
#include "sdk/kernel/i_action.h"

namespace kernel {

// An observable notification: one public handler list that the owner raises
// and listeners add to. `BaseAction<>` carries nothing, `BaseAction<T>` a T.
// A one-shot notification is raised and then destroyed, so a handler added
// afterwards is never called.
template <class... Args>
class BaseAction : public IAction {
public:
    HandlerList<Args...> Action;

    void Destroy() override { Action.SetNone(); }
    // Raises the notification (nothing when the list is none).
    void Invoke(Args... args) const { Action(args...); }
};

}  // namespace kernel
