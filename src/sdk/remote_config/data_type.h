#pragma once

namespace remote_config {

// Which default field of a remote default entry applies.
enum class DataType { String = 0, Int = 1, Float = 2, Boolean = 3, Json = 4 };

}  // namespace remote_config
