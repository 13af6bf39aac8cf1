#pragma once

namespace kernel {

// Something that holds a handler list and can drop it.
class IAction {
public:
    virtual ~IAction() = default;
    // Sets the handler list to none: raising does nothing until a handler is
    // added again.
    virtual void Destroy() = 0;
};

}  // namespace kernel
