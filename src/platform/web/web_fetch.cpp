/*
 * Keeps the callback of each download under its request number until the page answers. A request
 * stores its callback first and then calls the page. The answer enters through the exported C
 * functions, which copy the page's buffer, free it and pass the copy to the class. Bodies and
 * pictures draw numbers from one counter but wait in separate maps.
 */
#include "platform/web/web_fetch.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/web/web_exports.h"
#include "platform/web/web_imports.h"

namespace web {
namespace {
struct Requests {
    uint32_t next = 1;
    std::map<uint32_t, WebFetch::BodyDone> bodies;
    std::map<uint32_t, WebFetch::PictureDone> pictures;
};
Requests& R() {
    static Requests r;
    return r;
}
// Saturates instead of wrapping: with a 64-bit size_t, a limit of exactly 4 GiB would otherwise
// become 0.
uint32_t ClampBytes(size_t bytes) { return static_cast<uint32_t>(std::min<size_t>(bytes, UINT32_MAX)); }
// 2.5 seconds give 2500; zero or negative seconds fall back to 10000 milliseconds.
double Milliseconds(double seconds) { return seconds > 0 ? seconds * 1000.0 : 10000.0; }
}  // namespace

uint32_t WebFetch::Get(const std::string& url, size_t maxBytes, double timeoutSeconds, BodyDone done) {
    const uint32_t id = R().next++;
    R().bodies[id] = std::move(done);
    bp_fetch(id, url.data(), static_cast<uint32_t>(url.size()), ClampBytes(maxBytes), Milliseconds(timeoutSeconds));
    return id;
}

uint32_t WebFetch::GetPicture(const std::string& url, size_t maxBytes, int maxWidth, int maxHeight,
                              double timeoutSeconds, PictureDone done) {
    const uint32_t id = R().next++;
    R().pictures[id] = std::move(done);
    bp_fetch_picture(id, url.data(), static_cast<uint32_t>(url.size()), ClampBytes(maxBytes), maxWidth, maxHeight,
                     Milliseconds(timeoutSeconds));
    return id;
}

void WebFetch::NamePicture(uint32_t id, const std::string& name) {
    bp_picture_named(id, name.data(), static_cast<uint32_t>(name.size()));
}

void WebFetch::BodyArrived(uint32_t id, int status, std::string body) {
    auto it = R().bodies.find(id);
    if (it == R().bodies.end()) return;
    // Taken out of the map before it runs, so a repeated answer finds nothing and the callback is
    // free to start new requests.
    BodyDone done = std::move(it->second);
    R().bodies.erase(it);
    if (done) done(status, std::move(body));
}

void WebFetch::PictureArrived(uint32_t id, int status, int width, int height, std::vector<uint8_t> rgba) {
    auto it = R().pictures.find(id);
    if (it == R().pictures.end()) return;
    PictureDone done = std::move(it->second);
    R().pictures.erase(it);
    if (done) done(status, width, height, std::move(rgba));
}

size_t WebFetch::Pending() { return R().bodies.size() + R().pictures.size(); }

}  // namespace web

extern "C" {

// malloc(0) may return null, which the page would read as out of memory, so at least one byte is
// requested.
uint8_t* bp_alloc(uint32_t bytes) { return static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1)); }

void bp_free(uint8_t* p) { std::free(p); }

void bp_fetch_done(uint32_t requestId, int32_t status, uint8_t* body, uint32_t len) {
    // A null body gives an empty string whatever the length says.
    std::string text(body ? reinterpret_cast<const char*>(body) : "", body ? len : 0);
    std::free(body);
    web::WebFetch::BodyArrived(requestId, status, std::move(text));
}

void bp_picture_done(uint32_t requestId, int32_t status, int32_t width, int32_t height, uint8_t* rgba) {
    // Stays empty when the sizes are refused, while status, width and height are still passed on
    // unchanged. At the limit, 16384 * 16384 * 4 is 1073741824 bytes, which fits a 32-bit size_t.
    std::vector<uint8_t> pixels;
    // The page's sizes are taken as they come only when they fit together.
    if (rgba && width > 0 && height > 0 && width <= 16384 && height <= 16384)
        pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::free(rgba);
    web::WebFetch::PictureArrived(requestId, status, width, height, std::move(pixels));
}

}  // extern "C"
