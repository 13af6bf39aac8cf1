#include "platform/imageio/desktop/png_writer.h"

#include <fstream>

#include "platform/engine/log.h"
#include "platform/imageio/desktop/png_failure.h"

namespace imageio {

namespace {
struct Sink {
    std::vector<uint8_t> bytes;
    bool failed = false;
};

// Nothing may allocate inside libpng's C frames: the sink's room is
// reserved beforehand, and output beyond it is remembered as a failure.
void WriteToSink(png_structp png, png_bytep data, size_t count) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->failed) return;
    if (count > sink->bytes.capacity() - sink->bytes.size()) {
        sink->failed = true;
        return;
    }
    sink->bytes.insert(sink->bytes.end(), data, data + count);
}

void FlushSink(png_structp) {}

// libpng leaves this frame by longjmp on failure, so nothing here may need a
// destructor.
bool WriteRgba(png_structp png, png_infop info, const Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // zlib's default level: 9 takes nearly twice as long for files 2 % smaller.
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}
}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Image& image) {
    if (image.Empty() ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return {};
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailure::Raise, PngFailure::Ignore);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    struct Release {
        png_structp* png;
        png_infop* info;
        ~Release() { png_destroy_write_struct(png, info); }
    } release{&png, &info};
    if (!info) return {};
    Sink sink;
    // Deflate's worst case is a little above the raw rows (a filter byte a
    // row, stored blocks' headers, the chunks around them).
    const size_t raw = image.rgba.size() + static_cast<size_t>(image.height);
    sink.bytes.reserve(raw + raw / 64 + 4096);
    png_set_write_fn(png, &sink, WriteToSink, FlushSink);
    // libpng only reads the rows it is given.
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    if (!WriteRgba(png, info, image, rows) || sink.failed) return {};
    return std::move(sink.bytes);
}

bool PngWriter::Write(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        engine::Log::Error("png: nothing to write for " + path + " (empty or inconsistent picture)");
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        engine::Log::Error("png: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace imageio
