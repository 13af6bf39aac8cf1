#pragma once

namespace remote_config {

// One entry of a level collection: the level from which its value applies.
struct KeyConditionBase {
    int key = 0;
};

}  // namespace remote_config
