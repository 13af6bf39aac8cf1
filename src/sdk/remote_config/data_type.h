#pragma once

// Which default field of a remote default entry applies.
enum class DataType { String = 0, Int = 1, Float = 2, Boolean = 3, Json = 4 };
