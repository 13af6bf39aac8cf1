/*
 * Checks four pieces of the web build without a browser: the text form of stored preferences,
 * query string lookup, the binary draw buffer and the spoken status line. The preference, query
 * and status tests are tables of inputs run through one static function each. The draw test works
 * through a side channel: WebDraw::Send ends in bp_draw, which is defined here to keep the bytes
 * in g_drawn, and the test then walks them by offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/web/status_announcement.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/render.h"
#include "platform/web/pref_text.h"
#include "platform/web/query_string.h"
#include "platform/web/web_draw.h"

// What the page would have been handed.
namespace {
// Holds only the latest buffer, since each bp_draw call replaces the contents.
std::vector<uint8_t> g_drawn;
}
// Sits outside the unnamed namespace because it needs external linkage to be the bp_draw that
// WebDraw's code links to.
extern "C" void bp_draw(const uint8_t* buffer, uint32_t len) { g_drawn.assign(buffer, buffer + len); }

namespace {
using engine::PrefValue;
using web::PrefText;

// Sets only the type and its own field. The round trip test compares all three value fields, so
// the unused ones must stay at their defaults on both sides.
PrefValue Int(int v) {
    PrefValue p;
    p.type = PrefValue::Type::Int;
    p.intValue = v;
    return p;
}
PrefValue Float(float v) {
    PrefValue p;
    p.type = PrefValue::Type::Float;
    p.floatValue = v;
    return p;
}
PrefValue Text(std::string v) {
    PrefValue p;
    p.type = PrefValue::Type::String;
    p.stringValue = std::move(v);
    return p;
}

TEST(PrefText, EveryValueComesBackAsItWent) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // The floats are compared exactly, so the text needs enough digits to restore each bit.
    // Text("i:1") looks like an encoded int and must still come back as a string.
    const PrefValue cases[] = {Int(0),         Int(-7),         Int(2147483647), Int(-2147483647 - 1),
                               Float(0.1f),    Float(-3.5e-20f), Float(3.4028235e38f), Float(1.0f / 3.0f),
                               Text(""),       Text("i:1"),     Text("a:b\nc \xc3\xa9")};
    for (const PrefValue& v : cases) {
        const std::string stored = PrefText::Encode(v);
        PrefValue back;
        ASSERT_TRUE(PrefText::Decode(stored, back)) << stored;
        EXPECT_EQ(back.type, v.type) << stored;
        EXPECT_EQ(back.intValue, v.intValue) << stored;
        EXPECT_EQ(back.floatValue, v.floatValue) << stored;
        EXPECT_EQ(back.stringValue, v.stringValue) << stored;
    }
}

TEST(PrefText, ForeignOrDamagedEntriesAreRefused) {
    // Near misses of the stored form: a missing colon or value, trailing characters, an int beyond
    // 32 bits, floats that are not finite or exceed about 3.4e38, an unknown tag, and a space that
    // strtol-like parsers would skip.
    for (const char* text : {"", "i", "i:", "i:12x", "i:99999999999", "f:", "f:nan", "f:inf", "f:1e39", "x:1", "s",
                             "7", "i: 1"}) {
        PrefValue out = Int(42);
        EXPECT_FALSE(PrefText::Decode(text, out)) << '"' << text << '"';
        EXPECT_EQ(out.intValue, 42) << "a refused entry leaves the value alone";
    }
}

// A key must match whole, so "seedling" does not answer for "seed", and the first of two equal
// keys wins. Broken escapes such as %zz stay as they are. A missing key and a key without a value
// both give an empty string, so callers cannot tell them apart.
TEST(QueryString, ValuesAreFoundAndDecoded) {
    struct Case {
        const char* query;
        const char* key;
        const char* want;
    } cases[] = {
        {"seed=5", "seed", "5"},
        {"?seed=5&script=a.scn", "script", "a.scn"},
        {"remote-config=https%3A%2F%2Fexample.org%2Frc.json%3Fa%3D1", "remote-config", "https://example.org/rc.json?a=1"},
        {"a=x+y%20z", "a", "x y z"},
        {"a=%zz%4", "a", "%zz%4"},
        {"seed", "seed", ""},
        {"seedling=3", "seed", ""},
        {"", "seed", ""},
        {"b=1&b=2", "b", "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(web::QueryString::Value(c.query, c.key), c.want) << c.query;
}

// Copies the bytes because a cast pointer could be misaligned and would break aliasing rules. The
// value is read in the host's byte order, and at + 4 must not exceed the buffer's size.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
float F32(const std::vector<uint8_t>& b, size_t at) {
    float v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST(WebDraw, RecordsFollowTheDocumentedLayout) {
    const std::string sprite = "BlockAlias0_3";
    const std::string text = "1234";
    engine::Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Two colours for three vertices, so that the last one has to take the fallback colour.
    mesh.colors = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 0.5f}};
    mesh.triangles = {0, 1, 2};
    engine::Mesh broken;
    broken.vertices = {{0, 0, 0}};
    broken.triangles = {0, 1, 2};

    engine::DrawList list;
    list.width = 1080;
    list.height = 1920;
    list.clearColor = {0.25f, 0.5f, 0.75f, 1};
    engine::DrawCommand s;
    s.kind = engine::DrawCommand::Kind::Sprite;
    s.sprite = &sprite;
    s.center = {10, 20};
    s.size = {-30, 40};
    s.flipX = true;
    s.grey = true;
    s.greyAmount = 0.5f;
    engine::DrawCommand t;
    t.kind = engine::DrawCommand::Kind::Text;
    t.text = &text;
    t.fontPixels = 48;
    t.align = -1;
    t.bold = true;
    t.shadowPixels = 3;
    engine::DrawCommand m;
    m.kind = engine::DrawCommand::Kind::Mesh;
    m.mesh = &mesh;
    m.meshAlpha = 0.5f;
    m.ax = 100, m.bx = 5, m.ay = -100, m.by = 500;
    // Differs from the good mesh command only in its mesh, so the bad indices are the only reason
    // for it to be dropped. It is placed between the sprite and the text to show that no gap is
    // left in the buffer.
    engine::DrawCommand bad = m;
    bad.mesh = &broken;
    list.commands = {s, bad, t, m};

    // The commands point at the local strings and meshes, which must therefore live until Send
    // returns.
    web::WebDraw::Send(list);
    const std::vector<uint8_t>& b = g_drawn;
    ASSERT_GE(b.size(), 32u);
    EXPECT_EQ(U32(b, 0), web::WebDraw::kVersion);
    EXPECT_EQ(U32(b, 4), 1080u);
    EXPECT_EQ(U32(b, 8), 1920u);
    // The clear colour's four floats start at byte 12, so byte 20 holds the third one.
    EXPECT_EQ(F32(b, 20), 0.75f);
    EXPECT_EQ(U32(b, 28), 3u) << "the mesh with an index past its vertices is left out";

    // Records start right after the 32-byte header. Each begins with its kind and then its full
    // size in bytes, so adding the size to a record's start gives the next one.
    const size_t r1 = 32, head = web::WebDraw::kRecordHeadBytes;
    EXPECT_EQ(U32(b, r1), 0u);
    EXPECT_EQ(U32(b, r1 + 4), head + 4 + 16) << "13 name bytes padded to 16";
    EXPECT_EQ(F32(b, r1 + 8), 10.0f);
    EXPECT_EQ(F32(b, r1 + 16), -30.0f);
    // The flags share one word: 1 for flipX, 2 for bold, 4 for grey.
    EXPECT_EQ(U32(b, r1 + 44), 1u | 4u) << "flipX and grey";
    EXPECT_EQ(F32(b, r1 + 48), 0.5f);
    EXPECT_EQ(U32(b, r1 + head), 13u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[r1 + head + 4]), 13), sprite);

    const size_t r2 = r1 + U32(b, r1 + 4);
    EXPECT_EQ(U32(b, r2), 1u);
    EXPECT_EQ(U32(b, r2 + 44), 2u) << "bold";
    EXPECT_EQ(F32(b, r2 + 52), 48.0f);
    EXPECT_EQ(static_cast<int32_t>(U32(b, r2 + 56)), -1);
    EXPECT_EQ(F32(b, r2 + 96), 3.0f) << "shadow pixels";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[r2 + head + 4]), 4), text);

    const size_t r3 = r2 + U32(b, r2 + 4);
    EXPECT_EQ(U32(b, r3), 2u);
    EXPECT_EQ(U32(b, r3 + head), 3u);
    EXPECT_EQ(U32(b, r3 + head + 4), 3u);
    // After the vertex and index counts, each vertex takes 24 bytes: x, y and four colour floats,
    // with alpha at +20. Three vertices fill 72 bytes, then come the 4-byte indices. Vertex 1 is
    // (1, 0), so x = 100 * 1 + 5 = 105 and y = -100 * 0 + 500 = 500.
    const size_t v = r3 + head + 8;
    EXPECT_EQ(F32(b, v + 24), 105.0f) << "vertex 1 x through ax, bx";
    EXPECT_EQ(F32(b, v + 28), 500.0f);
    EXPECT_EQ(F32(b, v + 24 + 20), 0.25f) << "vertex 1 alpha times meshAlpha";
    EXPECT_EQ(F32(b, v + 48 + 20), 0.5f) << "a vertex without a colour is white, times meshAlpha";
    EXPECT_EQ(U32(b, v + 72 + 8), 2u);
    EXPECT_EQ(r3 + U32(b, r3 + 4), b.size()) << "the records fill the buffer";
}
}  // namespace

namespace {
// Each status lists whether the game is over, then the score and the best as text. An empty score
// means that no game is showing.
struct AnnouncementCase {
    const char* what;
    app::PlayStatus before, now;
    std::string said;
};

// Between compares two successive statuses and stays silent unless something worth saying changed.
// Going from no score to "0" is silent, while "25" to "0" after a game over is spoken as a changed
// score.
TEST(StatusAnnouncement, SaysTheScoreAfterADropAndTheResultOnce) {
    const AnnouncementCase cases[] = {
        {"before any game", {}, {}, ""},
        {"the game's first score is its start", {false, "", ""}, {false, "0", "19"}, ""},
        {"a drop that scores", {false, "10", "19"}, {false, "25", "19"}, "Score 25"},
        {"a frame without a drop", {false, "25", "19"}, {false, "25", "19"}, ""},
        {"the game-over screen settles", {false, "25", "19"}, {true, "25", "25"}, "Game over. Score 25. Best 25."},
        {"the game-over screen stays", {true, "25", "25"}, {true, "25", "25"}, ""},
        {"a new game after game over", {true, "25", "25"}, {false, "0", "25"}, "Score 0"},
        {"leaving the game", {false, "25", "19"}, {false, "", ""}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(app::StatusAnnouncement::Between(c.before, c.now), c.said) << c.what;
}

TEST(StatusAnnouncement, AHostileBestTextIsCut) {
    // 5000 digits go far past the limit, so the result must be exactly kMaxBytes long. The cut
    // falls at the end, which keeps the words and the score in front.
    const std::string said = app::StatusAnnouncement::Between({false, "1", ""}, {true, "1", std::string(5000, '9')});
    EXPECT_EQ(said.size(), app::StatusAnnouncement::kMaxBytes);
    EXPECT_EQ(said.rfind("Game over. Score 1. Best 999", 0), 0u);
}
}  // namespace
