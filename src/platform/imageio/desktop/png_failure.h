#pragma once
#include <png.h>

namespace imageio {

// libpng's error and warning handlers for our reader and writer: an error
// leaves libpng through the longjmp it expects, with nothing printed (a
// hostile file makes no noise on the console); warnings are dropped.
class PngFailure {
public:
    [[noreturn]] static void Raise(png_structp png, png_const_charp message);
    static void Ignore(png_structp png, png_const_charp message);
};

}  // namespace imageio
