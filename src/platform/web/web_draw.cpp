/*
 * Serialises a frame into one byte buffer: a header, then a record of varying length for each
 * command that can be drawn. The record's size and the record count are known only afterwards, so
 * they are written as 0 and patched in place. Fields take four bytes and texts are padded, which
 * keeps every record aligned. Numbers are copied in the machine's own byte order, little-endian on
 * WebAssembly as the page expects.
 */
#include "platform/web/web_draw.h"

#include <cstring>
#include <string>

#include "platform/engine/render.h"
#include "platform/web/web_imports.h"

namespace web {
namespace {
// Appends to a vector it only refers to, so the vector must outlive it. Places to patch are kept
// as offsets, because growth can move the bytes.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void U32(uint32_t v) { Bytes(&v, 4); }
    void I32(int32_t v) { Bytes(&v, 4); }
    void F32(float v) { Bytes(&v, 4); }
    void Rgba(const engine::Color& c) {
        F32(c.r), F32(c.g), F32(c.b), F32(c.a);
    }
    // Length, bytes, zeros up to the next multiple of 4.
    void Text(const std::string* s) {
        // A null pointer is written like an empty string, as length 0. A text of 5 bytes takes 4 +
        // 5 + 3 = 12 bytes with its length and padding.
        const uint32_t n = s ? static_cast<uint32_t>(s->size()) : 0;
        U32(n);
        if (n) Bytes(s->data(), n);
        while (out_.size() % 4) out_.push_back(0);
    }
    size_t size() const { return out_.size(); }
    void PatchU32(size_t at, uint32_t v) { std::memcpy(out_.data() + at, &v, 4); }

private:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }
    std::vector<uint8_t>& out_;
};

uint32_t KindCode(engine::DrawCommand::Kind k) {
    switch (k) {
        case engine::DrawCommand::Kind::Sprite: return 0;
        case engine::DrawCommand::Kind::Text: return 1;
        case engine::DrawCommand::Kind::Mesh: return 2;
        case engine::DrawCommand::Kind::Rect: return 3;
    }
    return 0;
}

// A mesh with an index outside its vertices draws nothing, as on the desktop.
bool MeshDrawable(const engine::Mesh& m) {
    for (int i : m.triangles)
        if (i < 0 || static_cast<size_t>(i) >= m.vertices.size()) return false;
    return !m.triangles.empty();
}

void Command(Writer& w, const engine::DrawCommand& c) {
    const size_t start = w.size();
    w.U32(KindCode(c.kind));
    w.U32(0);  // the record's size, once known
    // From the kind to meshAlpha there are 27 values of four bytes, the 108 of kRecordHeadBytes.
    // Adding or reordering one changes the layout the page reads.
    w.F32(c.center.x), w.F32(c.center.y), w.F32(c.size.x), w.F32(c.size.y), w.F32(c.rotation);
    w.Rgba(c.color);
    // One bit for each switch: flipX with grey gives 1 + 4 = 5.
    w.U32((c.flipX ? 1u : 0u) | (c.bold ? 2u : 0u) | (c.grey ? 4u : 0u));
    w.F32(c.greyAmount), w.F32(c.fontPixels), w.I32(c.align);
    w.Rgba(c.outline), w.F32(c.outlinePixels);
    w.Rgba(c.shadow), w.F32(c.shadowPixels);
    w.F32(c.cornerRadius), w.F32(c.meshAlpha);
    if (c.kind == engine::DrawCommand::Kind::Mesh) {
        // Pack drops commands with a null mesh before they get here.
        const engine::Mesh& m = *c.mesh;
        w.U32(static_cast<uint32_t>(m.vertices.size()));
        w.U32(static_cast<uint32_t>(m.triangles.size()));
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            engine::Color col = i < m.colors.size() ? m.colors[i] : engine::Color::White();
            // Alpha is multiplied in here, so the page must not apply the head's meshAlpha again.
            // Vertices beyond the colour list start from white.
            col.a *= c.meshAlpha;
            w.F32(c.ax * m.vertices[i].x + c.bx), w.F32(c.ay * m.vertices[i].y + c.by);
            w.Rgba(col);
        }
        for (int i : m.triangles) w.U32(static_cast<uint32_t>(i));
    } else {
        w.Text(c.kind == engine::DrawCommand::Kind::Text ? c.text : c.sprite);
    }
    w.PatchU32(start + 4, static_cast<uint32_t>(w.size() - start));
}
}  // namespace

void WebDraw::Pack(const engine::DrawList& list, std::vector<uint8_t>& out) {
    // Clearing keeps the capacity, so a reused vector rarely has to grow.
    out.clear();
    Writer w(out);
    w.U32(kVersion);
    w.U32(static_cast<uint32_t>(list.width > 0 ? list.width : 0));
    w.U32(static_cast<uint32_t>(list.height > 0 ? list.height : 0));
    w.Rgba(list.clearColor);
    const size_t countAt = w.size();
    w.U32(0);
    uint32_t count = 0;
    for (const engine::DrawCommand& c : list.commands) {
        // Skipped before anything is written, so the count matches the records that follow.
        if (c.kind == engine::DrawCommand::Kind::Mesh && (!c.mesh || !MeshDrawable(*c.mesh))) continue;
        Command(w, c);
        ++count;
    }
    w.PatchU32(countAt, count);
}

void WebDraw::Send(const engine::DrawList& list) {
    static std::vector<uint8_t> buffer;
    Pack(list, buffer);
    bp_draw(buffer.data(), static_cast<uint32_t>(buffer.size()));
}

}  // namespace web
