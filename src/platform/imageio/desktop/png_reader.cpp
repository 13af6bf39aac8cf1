#include "platform/imageio/desktop/png_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/engine/log.h"
#include "platform/imageio/desktop/png_failure.h"

namespace imageio {

namespace {
struct Source {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromSource(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

// Deflate packs at most 1032 bytes into one: a file this short cannot hold
// the picture its header claims.
bool CouldHold(png_structp png, png_infop info, size_t fileSize) {
    const size_t bitsPerPixel = size_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
    const size_t rowBytes = (size_t{png_get_image_width(png, info)} * bitsPerPixel + 7) / 8;
    return rowBytes * png_get_image_height(png, info) / 1032 <= fileSize;
}

// libpng leaves this frame by longjmp when the file is damaged, so nothing
// here may need a destructor; the picture and row table belong to the caller.
bool ReadRgba(png_structp png, png_infop info, size_t fileSize, Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || size_t{width} * height > PngReader::kMaxPixels) return false;
    if (!CouldHold(png, info, fileSize)) return false;
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_expand(png);  // palette, grey below 8 bits and tRNS become 8-bit channels
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = size_t{width} * 4;
    if (png_get_rowbytes(png, info) != stride) return false;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    if (interlaced) {
        // Every pass revisits the rows, so the whole picture is needed at once.
        image.rgba.assign(stride * height, 0);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.At(0, static_cast<int>(y));
        png_read_image(png, rows.data());
    } else {
        // Memory grows with the rows actually read, so a short file that
        // claims a large picture costs little.
        const size_t total = stride * height;
        for (png_uint_32 y = 0; y < height; ++y) {
            const size_t need = stride * (y + 1);
            if (image.rgba.capacity() < need) image.rgba.reserve(std::min(total, std::max(need, image.rgba.capacity() * 2)));
            image.rgba.resize(need);
            png_read_row(png, image.At(0, static_cast<int>(y)), nullptr);
        }
    }
    png_read_end(png, nullptr);
    return true;
}
}  // namespace

std::optional<Image> PngReader::Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailure::Raise, PngFailure::Ignore);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    struct Release {
        png_structp* png;
        png_infop* info;
        ~Release() { png_destroy_read_struct(png, info, nullptr); }
    } release{&png, &info};
    if (!info) return std::nullopt;
    Source source{bytes.data(), bytes.size(), 0};
    png_set_read_fn(png, &source, ReadFromSource);
    // Refused at the header; ancillary chunks keep libpng's own bounds
    // (8 MB a chunk, 1000 chunks), far above any picture we accept.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    Image image;
    std::vector<png_bytep> rows;
    if (!ReadRgba(png, info, bytes.size(), image, rows)) return std::nullopt;
    return image;
}

std::optional<Image> PngReader::Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        engine::Log::Error("png: cannot open " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto img = Decode(bytes);
    if (!img) engine::Log::Error("png: " + path + " is not a PNG this reader understands");
    return img;
}

}  // namespace imageio
