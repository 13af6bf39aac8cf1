/*
 * Pins down how JSON text becomes a JsonValue tree and how that tree is read, changed and written
 * again. Parse yields a value or nothing, and can fill a JsonError with a message and position.
 * Readers never fail on a wrong kind or a missing member; they give a fallback or a null value
 * instead. Dump is checked against exact text and parsed back, so reading and writing must agree.
 * The last tests set the bounds on depth, bytes and value count that Parse enforces.
 */
#include "platform/json/json_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using json::JsonError;
using json::JsonValue;

TEST(Json, ParsesEveryKindAndKeepsMemberOrder) {
    // In a raw string the \n stays a backslash and an n, so it is the parser that has to turn it
    // into a newline.
    auto v = JsonValue::Parse(R"( {"z": 1, "a": [true, false, null], "m": "x\ny", "n": -2.5e1} )");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->IsObject());
    ASSERT_EQ(v->Keys(), (std::vector<std::string>{"z", "a", "m", "n"}));
    EXPECT_EQ(v->Get("z").AsInt(), 1);
    const JsonValue& a = v->Get("a");
    ASSERT_TRUE(a.IsArray());
    ASSERT_EQ(a.Size(), 3u);
    EXPECT_TRUE(a[0].AsBool());
    EXPECT_TRUE(a[1].IsBool());
    // The fallback is the opposite of the stored value, which shows that a real false isn't
    // mistaken for a missing one.
    EXPECT_FALSE(a[1].AsBool(true));
    EXPECT_TRUE(a[2].IsNull());
    // An index past the end gives a null value, just as Get does for a missing member; only Find
    // tells a missing member from a stored null.
    EXPECT_TRUE(a[99].IsNull());
    EXPECT_EQ(v->Get("m").AsString(), "x\ny");
    EXPECT_DOUBLE_EQ(v->Get("n").AsDouble(), -25.0);
    EXPECT_EQ(v->Find("missing"), nullptr);
    EXPECT_TRUE(v->Get("missing").IsNull());
}

TEST(Json, WrongKindGivesTheFallback) {
    auto v = JsonValue::Parse(R"({"s":"7","n":7,"b":true})");
    ASSERT_TRUE(v);
    // A string of digits is not converted to a number.
    EXPECT_EQ(v->Get("s").AsInt(-1), -1);
    EXPECT_EQ(v->Get("n").AsString("fb"), "fb");
    EXPECT_EQ(v->Get("b").AsDouble(4.5), 4.5);
    EXPECT_EQ(v->Get("s").Get("inner").AsInt(3), 3);  // member of a non-object
    EXPECT_TRUE(v->Get("n")[0].IsNull());             // index of a non-array
}

// IsInteger goes by how the number is written, the conversions by its value: 3.0 is no integer in
// form, yet converts to 3 because nothing is lost. 3.5 or a value outside the target type gives
// the fallback. No case has the true value -1, so -1 in the table always means the fallback.
TEST(Json, NumbersKeepTheirTextAndIntegerConversionIsExact) {
    struct Case {
        const char* text;
        bool isInteger;
        int64_t asInt64;  // with fallback -1
        int asInt;        // with fallback -1
    };
    const Case cases[] = {
        {"3", true, 3, 3},
        {"3.0", false, 3, 3},
        {"3.5", false, -1, -1},
        {"-0", true, 0, 0},
        {"1e2", false, 100, 100},
        {"9223372036854775807", true, INT64_MAX, -1},
        {"9223372036854775808", true, -1, -1},
        {"2147483648", true, 2147483648LL, -1},
        {"-2147483648", true, -2147483648LL, INT32_MIN},
        {"-9223372036854775808", true, INT64_MIN, -1},
        {"-9223372036854775809", true, -1, -1},
        {"18446744073709551616", true, -1, -1},
        {"123456789012345678901234567890", true, -1, -1},
        {"1.5e300", false, -1, -1},
        // Too small to tell from zero: read as zero, its text kept.
        {"1e-400", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto v = JsonValue::Parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->Text(), c.text);
        EXPECT_EQ(v->IsInteger(), c.isInteger) << c.text;
        EXPECT_EQ(v->AsInt64(-1), c.asInt64) << c.text;
        // The 32-bit range is checked on its own: 2147483648 passes as int64_t but gives the
        // fallback here, while -2147483648 still fits.
        EXPECT_EQ(v->AsInt(-1), c.asInt) << c.text;
        // The source text is written back, so 3.0 doesn't turn into 3 and a 30-digit number loses
        // no digits.
        EXPECT_EQ(v->Dump(), c.text);
    }
}

TEST(Json, NumbersWithoutJsonTextAreWrittenAsZero) {
    JsonValue list = JsonValue::Array();
    for (double d : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        const JsonValue v = JsonValue::Number(d);
        EXPECT_EQ(v.Dump(), "0");
        // The value itself is a number, 0, and not just its text; otherwise the fallback 1 would
        // come back. That is why the list equals its parsed copy below.
        EXPECT_EQ(v.AsDouble(1), 0.0);
        list.Push(v);
    }
    const std::string text = list.Dump();
    EXPECT_EQ(text, "[0,0,0]");
    auto back = JsonValue::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
}

TEST(Json, StringEscapesAndUnicode) {
    // The last two escapes are a surrogate pair for one character: 0x10000 + (0x3d << 10) + 0x200
    // = 0x1F600, four bytes in UTF-8.
    auto v = JsonValue::Parse(R"("a\"b\\c\/d\b\f\n\r\t\u00e9\ud83d\ude00")");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->AsString(), "a\"b\\c/d\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80");
    // Writing escapes what must be escaped and keeps UTF-8 as it is.
    EXPECT_EQ(v->Dump(), "\"a\\\"b\\\\c/d\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\"");
    EXPECT_EQ(JsonValue::String(std::string("\x01x", 2)).Dump(), "\"\\u0001x\"");
}

TEST(Json, DumpRoundTripsABuiltDocument) {
    JsonValue root = JsonValue::Object();
    root.Set("b", JsonValue::Number(int64_t{2}));
    root.Set("a", JsonValue::String("q\"uote"));
    JsonValue list = JsonValue::Array();
    // Must be written as 0.1, not as a longer expansion of the binary value, and still compare
    // equal after parsing.
    list.Push(JsonValue::Number(0.1));
    list.Push(JsonValue::Bool(false));
    list.Push(JsonValue());
    root.Set("list", list);
    root.Set("b", JsonValue::Number(int64_t{3}));  // replaced in place
    const std::string text = root.Dump();
    EXPECT_EQ(text, R"({"b":3,"a":"q\"uote","list":[0.1,false,null]})");
    auto back = JsonValue::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, root);
    EXPECT_EQ(back->Dump(), text);
}

TEST(Json, RepeatedMemberKeepsFirstPlaceAndLastValue) {
    auto v = JsonValue::Parse(R"({"a":1,"b":2,"a":3})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(v->Get("a").AsInt(), 3);
}

TEST(Json, LargeObjectsFindEveryMemberThroughCopiesAndRepeats) {
    std::string text = "{";
    // Every member ends in a comma so that the repeated k7 can follow as the last one.
    for (int i = 0; i < 1000; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":-7}";
    auto v = JsonValue::Parse(text);
    ASSERT_TRUE(v);
    // The repeat replaces the value of k7 and adds no member, so the count stays 1000 and k7 stays
    // at index 7.
    ASSERT_EQ(v->Size(), 1000u);
    EXPECT_EQ(v->Keys()[7], "k7");
    EXPECT_EQ(v->Get("k7").AsInt(), -7);

    JsonValue copy = JsonValue::Object();
    // Assigns over an existing object. The changes to the copy below must not show in the source,
    // neither the replaced k999 nor the added member.
    copy = *v;
    copy.Set("k999", JsonValue::String("x"));
    copy.Set("new", JsonValue::Bool(true));
    for (int i = 0; i < 1000; ++i) {
        // k7 holds -7 since the repeat; it was checked above.
        if (i != 7) {
            ASSERT_EQ(v->Get("k" + std::to_string(i)).AsInt(-1), i) << i;
        }
    }
    EXPECT_EQ(v->Get("k999").AsInt(), 999);
    EXPECT_FALSE(v->Has("new"));
    EXPECT_EQ(copy.Get("k999").AsString(), "x");
    ASSERT_EQ(copy.Size(), 1001u);
    EXPECT_EQ(copy.Keys().back(), "new");

    // Lookups by name must keep working in the object that took over the members.
    const JsonValue moved = std::move(copy);
    EXPECT_TRUE(moved.Get("new").AsBool());
    EXPECT_EQ(moved.Get("k500").AsInt(), 500);
    EXPECT_FALSE(moved.Has("k1000"));
}

// The position is that of the byte at which the reader gave up: the one
// that cannot continue a token, or the end of the input.
TEST(Json, MalformedInputIsRefusedWithAPosition) {
    struct Case {
        std::string text;
        size_t line, column;
    };
    const Case cases[] = {
        {"", 1, 1},
        {"   ", 1, 4},
        {"{", 1, 2},
        {"{\"a\" 1}", 1, 6},
        {"{\"a\":1,}", 1, 8},
        {"[1,2", 1, 5},
        {"[1 2]", 1, 4},
        {"{\n  \"a\": tru\n}", 2, 11},
        {"\"abc", 1, 5},
        {"01", 1, 2},
        {"1.", 1, 3},
        {"-", 1, 2},
        {"1e", 1, 3},
        {"nul", 1, 4},
        {"[1] x", 1, 5},
        {"\"\\q\"", 1, 3},
        {"\"\\u12g4\"", 1, 6},
        {"\"\\ud800\"", 1, 8},
        {"\"\\udc00\"", 1, 7},
        {std::string("\"a\x01\""), 1, 3},
        {std::string("\"\xff\""), 1, 2},
        {std::string("\"\xc0\xaf\""), 1, 2},
        {"1e400", 1, 5},
        {"[0, -1e400]", 1, 10},
        {"NaN", 1, 1},
        {"[Infinity]", 1, 2},
        {"{'a':1}", 1, 2},
        {"\n\n  }", 3, 3},
    };
    for (const auto& c : cases) {
        JsonError err;
        auto v = JsonValue::Parse(c.text, &err);
        EXPECT_FALSE(v) << c.text;
        EXPECT_FALSE(err.message.empty()) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text << " -> " << err.ToString();
        EXPECT_EQ(err.column, c.column) << c.text << " -> " << err.ToString();
    }
}

TEST(Json, NestingDeeperThanTheLimitIsRefusedWithoutRecursingFurther) {
    auto nested = [](size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    EXPECT_TRUE(JsonValue::Parse(nested(64, '[', ']')));
    JsonError err;
    EXPECT_FALSE(JsonValue::Parse(nested(65, '[', ']'), &err));
    EXPECT_NE(err.message.find("nesting"), std::string::npos);
    // The 65th opening bracket is refused as it is met, before any closing bracket is read.
    EXPECT_EQ(err.column, 65u);

    // A hostile document far deeper than any stack could take.
    std::string deep;
    for (int i = 0; i < 1000000; ++i) deep += "{\"a\":";
    EXPECT_FALSE(JsonValue::Parse(deep, &err));
    // Each level is 5 bytes long, so the 65th brace lies at offset 320, counted from 0. Stopping
    // there shows that the depth limit ended the parse and not the size of the text.
    EXPECT_EQ(err.offset, 64u * 5u);

    json::JsonLimits tight;
    tight.maxDepth = 2;
    // Only containers count as levels; the number inside the second array adds none.
    EXPECT_TRUE(JsonValue::Parse("[[1]]", nullptr, tight));
    EXPECT_FALSE(JsonValue::Parse("[[[1]]]", nullptr, tight));
}

TEST(Json, InputLargerThanTheLimitIsRefused) {
    json::JsonLimits limits;
    limits.maxBytes = 16;
    JsonError err;
    EXPECT_TRUE(JsonValue::Parse("\"0123456789abcd\"", &err, limits));  // 16 bytes
    // One character more makes 17 bytes; the limit itself is still allowed.
    EXPECT_FALSE(JsonValue::Parse("\"0123456789abcde\"", &err, limits));
    EXPECT_NE(err.message.find("larger"), std::string::npos);
}

TEST(Json, ByteOrderMarkAndSurroundingSpaceAreAccepted) {
    // The byte order mark comes first, before the white space, and neither may end up in the
    // value.
    auto v = JsonValue::Parse("\xEF\xBB\xBF \r\n\t{\"k\":\"v\"}\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Get("k").AsString(), "v");
}

TEST(Json, TooManyValuesAreRefused) {
    json::JsonLimits limits;
    limits.maxValues = 4;
    EXPECT_TRUE(JsonValue::Parse("[1,2,3]", nullptr, limits));  // the array and three numbers
    JsonError err;
    // Containers count as values too, so this array makes five where four are allowed.
    EXPECT_FALSE(JsonValue::Parse("[1,2,3,4]", &err, limits));
    EXPECT_NE(err.message.find("values"), std::string::npos);
}
