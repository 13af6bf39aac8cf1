/*
 * Compares the strtod-based number reader with std::from_chars over a list of awkward texts, and
 * checks that the float reader refuses values a float cannot hold.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "platform/engine/number_text.h"

namespace {
using engine::NumberText;

// The strtod stand-in must read exactly what from_chars reads: the same
// value, the same end, the same refusals.
TEST(NumberText, TheStrtodReadingAgreesWithFromChars) {
    // Many entries are texts that strtod by itself reads more freely: leading blanks, a plus sign
    // and hexadecimal. from_chars refuses the first two and reads "0x10" as 0, stopping at the x.
    // Others lie beyond the range of a double or among its smallest values.
    const char* cases[] = {"0",     "-0",    "1.5",   "-2.25",  "1e3",   "1E-3",  "3.",    ".5",     "12abc",
                           "+1",    " 1",    "\t2",   "0x10",   "-0x1p3", "",     "-",     "abc",    "inf",
                           "-inf",  "nan",   "1e400", "-1e400", "1e-400", "0.1",  "123456789012345678901234567890",
                           "2.5e",  "7e+2",  "1..2",  "5-3",  "1e-310", "-1e-320"};
    for (const char* text : cases) {
        const char* last = text + std::strlen(text);
        double want = -99, got = -99;
        const auto expected = std::from_chars(text, last, want);
        const auto actual = NumberText::ParseDoubleByStrtod(text, last, got);
        EXPECT_EQ(actual.ec, expected.ec) << '"' << text << '"';
        if (expected.ec == std::errc()) {
            // Offsets show where reading stopped: for "12abc" it is 2.
            EXPECT_EQ(actual.ptr - text, expected.ptr - text) << '"' << text << '"';
            // False only for NaN, which equals nothing, itself included; there the error code and
            // the end must do.
            if (want == want) {
                EXPECT_EQ(got, want) << '"' << text << '"';
            }
        }
    }
}

TEST(NumberText, FloatsOutOfRangeAreRefused) {
    const char* big = "1e39";
    float f = 7;
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(NumberText::ParseFloat(big, big + 4, f).ec, std::errc::result_out_of_range);
    const char* fine = "0.25";
    EXPECT_EQ(NumberText::ParseFloat(fine, fine + 4, f).ec, std::errc());
    EXPECT_EQ(f, 0.25f);
}
}  // namespace
