/*
 * Checks how configuration text is turned into booleans, integers and doubles, and how typed
 * defaults are turned into text. Each conversion runs through a table twice: once through the
 * static parser, which answers nullopt for text it refuses, and once through a ConfigValue, which
 * answers false or zero instead and logs one line. The log is shared static state, so it is
 * cleared before each read whose lines are counted.
 */
#include "platform/firebase/config_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/log.h"

using firebase::ConfigValue;
using firebase::ValueSource;

namespace {
// Draining empties the log, so each call counts just the lines written since the previous call or
// clear.
size_t LogLines() { return engine::Log::Drain().size(); }
ConfigValue Remote(const std::string& text) { return ConfigValue("k", text, ValueSource::RemoteValue); }
}  // namespace

TEST(ConfigValue, BooleanConversion) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Case does not matter, but spaces do: " true" is refused, unlike padded numbers in the tables
    // below. Empty text is a proper false here, not a failure.
    const Case cases[] = {
        {"1", true}, {"true", true}, {"TRUE", true}, {"True", true}, {"t", true}, {"yes", true}, {"Y", true}, {"on", true},
        {"0", false}, {"false", false}, {"False", false}, {"f", false}, {"no", false}, {"N", false}, {"OFF", false},
        {"", false}, {"2", std::nullopt}, {"truth", std::nullopt}, {" true", std::nullopt}, {"-1", std::nullopt},
        {"nope", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValue::ParseBoolean(c.text), c.expected) << '"' << c.text << '"';
        // Cleared after the direct parse, so the count below belongs to BooleanValue alone.
        engine::Log::Clear();
        EXPECT_EQ(Remote(c.text).BooleanValue(), c.expected.value_or(false)) << c.text;
        EXPECT_EQ(LogLines(), c.expected ? 0u : 1u) << c.text;
    }
}

TEST(ConfigValue, IntegerConversion) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // Surrounding white space and one sign are accepted. The largest value plus one is refused
    // instead of wrapping or being clamped, and "3.0" is refused although it is a whole number.
    const Case cases[] = {
        {"42", 42}, {"-7", -7}, {"+7", 7}, {"  12 ", 12}, {"\t-3\n", -3}, {"007", 7},
        {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt}, {"3.7", std::nullopt}, {"3.0", std::nullopt}, {"", std::nullopt},
        {"  ", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt},
        {"+-1", std::nullopt}, {"1 2", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValue::ParseLong(c.text), c.expected) << '"' << c.text << '"';
        engine::Log::Clear();
        EXPECT_EQ(Remote(c.text).LongValue(), c.expected.value_or(0)) << c.text;
        EXPECT_EQ(LogLines(), c.expected ? 0u : 1u) << c.text;
    }
}

TEST(ConfigValue, DoubleConversion) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    // A point needs a digit on at least one side: "1." and "+.5" pass, "." does not. NaN,
    // Infinity, hexadecimal and the overflowing 1e999 are refused, although the C function strtod
    // would take them.
    const Case cases[] = {
        {"0.1", 0.1}, {"3", 3.0}, {"-2.5", -2.5}, {"+.5", 0.5}, {"1.", 1.0}, {"1e3", 1000.0}, {"2.5E-1", 0.25},
        {" 4.25 ", 4.25}, {"", std::nullopt}, {" ", std::nullopt}, {".", std::nullopt}, {"abc", std::nullopt},
        {"1.2.3", std::nullopt}, {"1e", std::nullopt}, {"NaN", std::nullopt}, {"Infinity", std::nullopt},
        {"1e999", std::nullopt}, {"0x1p3", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigValue::ParseDouble(c.text), c.expected) << '"' << c.text << '"';
        engine::Log::Clear();
        EXPECT_EQ(Remote(c.text).DoubleValue(), c.expected.value_or(0.0)) << c.text;
        EXPECT_EQ(LogLines(), c.expected ? 0u : 1u) << c.text;
    }
}

TEST(ConfigValue, TheStaticValueIsEmptyZeroAndFalseWithoutComplaint) {
    engine::Log::Clear();
    // The static source stands for a key without any value, so its number reads give zero without
    // a log line.
    ConfigValue none("missing", "", ValueSource::StaticValue);
    EXPECT_EQ(none.StringValue(), "");
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.DoubleValue(), 0.0);
    EXPECT_FALSE(none.BooleanValue());
    EXPECT_EQ(none.Source(), ValueSource::StaticValue);
    EXPECT_EQ(LogLines(), 0u);
    // The same empty text from a default is a failed number.
    ConfigValue empty("k", "", ValueSource::DefaultValue);
    EXPECT_EQ(empty.LongValue(), 0);
    EXPECT_EQ(LogLines(), 1u);
    // Empty text reads as false without a complaint even from a default, while the number read
    // above logged one.
    EXPECT_FALSE(empty.BooleanValue());
    EXPECT_EQ(LogLines(), 0u);
}

TEST(ConfigValue, DefaultsBecomeTextAsTheyAreHandedOver) {
    using firebase::DefaultValueText;
    EXPECT_EQ(DefaultValueText(true), "True");
    EXPECT_EQ(DefaultValueText(false), "False");
    EXPECT_EQ(DefaultValueText(int64_t{-15}), "-15");
    EXPECT_EQ(DefaultValueText(0.5), "0.5");
    // 0.1f is not exactly 0.1, and widening it to double exposes the difference, so the text needs
    // 17 significant digits to read back unchanged.
    EXPECT_EQ(DefaultValueText(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(DefaultValueText(std::string("x,y")), "x,y");
    // Every number text reads back as the same number.
    EXPECT_EQ(ConfigValue::ParseDouble(DefaultValueText(static_cast<double>(0.1f))), static_cast<double>(0.1f));
    EXPECT_EQ(ConfigValue::ParseBoolean(DefaultValueText(true)), true);
}
