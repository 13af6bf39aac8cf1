/*
 * Reads a float or double from a character range, through std::from_chars or, where the macro
 * below marks it as lacking, through strtod with checks around it that narrow the accepted text.
 * Failures come back in the result's error code, and value is then left as it was.
 */
#include "platform/engine/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
#define BP_FLOAT_FROM_CHARS_MISSING 1
#endif

// strtod reads more than from_chars does: no leading blanks or plus sign, no
// hexadecimal. The C locale is the only one a program without setlocale has.
NumberText::Result NumberText::ParseDoubleByStrtod(const char* first, const char* last, double& value) {
    // strtod needs a terminated string, and the range may end in the middle of a longer text, so
    // it is copied first.
    const std::string text(first, last);
    const char* s = text.c_str();
    const char* digits = s + (*s == '-' ? 1 : 0);
    const bool refused = text.empty() || *s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\f' ||
                         *s == '\v' || *s == '+';
    if (refused) return {first, std::errc::invalid_argument};
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars reads the zero and stops at the x.
        value = *s == '-' ? -0.0 : 0.0;
        // For "-0x1F" digits is one past s, so the returned end is first + 2, at the x.
        return {first + (digits - s) + 1, std::errc()};
    }
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would be
    // misread.
    errno = 0;
    const double v = std::strtod(s, &end);
    if (end == s) return {first, std::errc::invalid_argument};
    // Carries the stop position from the copy back to the caller's range: "1.5abc" ends at first +
    // 3.
    const char* stop = first + (end - s);
    // ERANGE alone is not enough, since strtod may also set it for a tiny but nonzero result,
    // which is kept.
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return {stop, std::errc::result_out_of_range};
    value = v;
    return {stop, std::errc()};
}

NumberText::Result NumberText::ParseDouble(const char* first, const char* last, double& value) {
#ifdef BP_FLOAT_FROM_CHARS_MISSING
    return ParseDoubleByStrtod(first, last, value);
#else
    const auto r = std::from_chars(first, last, value);
    return {r.ptr, r.ec};
#endif
}

NumberText::Result NumberText::ParseFloat(const char* first, const char* last, float& value) {
#ifdef BP_FLOAT_FROM_CHARS_MISSING
    double d = 0;
    Result r = ParseDoubleByStrtod(first, last, d);
    if (r.ec != std::errc()) return r;
    // A finite double beyond this limit is reported as out of range instead of being cast; an
    // infinity written out in the text passes.
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) return {r.ptr, std::errc::result_out_of_range};
    value = static_cast<float>(d);
    return r;
#else
    const auto r = std::from_chars(first, last, value);
    return {r.ptr, r.ec};
#endif
}

}  // namespace engine
