#pragma once

namespace kernel {

// Memory class of the device.
enum class DeviceSegment { low_end = 0, mid_range_low = 1, mid_range_high = 2, high_end = 3 };

const char* ToString(DeviceSegment segment);
// From whole thousands of megabytes: more than 6 high_end, more than 4
// mid_range_high, more than 2 mid_range_low, else low_end.
DeviceSegment DeviceSegmentFromRam(int ram);

}  // namespace kernel
