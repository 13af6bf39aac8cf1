/*
 * Jumps to the caller's setjmp with 1, its nonzero failure result, and discards warnings.
 */
#include "platform/imageio/desktop/png_failure.h"

namespace imageio {

void PngFailure::Raise(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void PngFailure::Ignore(png_structp, png_const_charp) {}

}  // namespace imageio
