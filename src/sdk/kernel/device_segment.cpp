/*
 * Sorts devices into four memory classes and gives each class its text.
 */
#include "sdk/kernel/device_segment.h"

namespace kernel {

const char* ToString(DeviceSegment segment) {
    switch (segment) {
        case DeviceSegment::low_end: return "low_end";
        case DeviceSegment::mid_range_low: return "mid_range_low";
        case DeviceSegment::mid_range_high: return "mid_range_high";
        case DeviceSegment::high_end: return "high_end";
    }
    return "low_end";
}

DeviceSegment DeviceSegmentFromRam(int ram) {
    // The bounds are exclusive and tested from the top down, so 7 is high_end, 6 is mid_range_high
    // and 2 is low_end.
    if (ram > 6) return DeviceSegment::high_end;
    if (ram > 4) return DeviceSegment::mid_range_high;
    if (ram > 2) return DeviceSegment::mid_range_low;
    return DeviceSegment::low_end;
}

}  // namespace kernel
