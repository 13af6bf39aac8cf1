#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace web {

// Downloads through the page (fetch, createImageBitmap): each request gets
// an id, and the page's answer (an export call, between frames) runs its
// callback once. Main thread only.
class WebFetch {
public:
    // `status`: the HTTP status, or one of the failures below.
    static constexpr int kNoConnection = -1, kTimeout = -2, kTooLarge = -3, kNotAPicture = -4;
    using BodyDone = std::function<void(int status, std::string body)>;
    using PictureDone = std::function<void(int status, int width, int height, std::vector<uint8_t> rgba)>;

    static uint32_t Get(const std::string& url, size_t maxBytes, double timeoutSeconds, BodyDone done);
    static uint32_t GetPicture(const std::string& url, size_t maxBytes, int maxWidth, int maxHeight,
                               double timeoutSeconds, PictureDone done);
    // Tells the page the sprite name the picture of request `id` is drawn by.
    static void NamePicture(uint32_t id, const std::string& name);

    // The page's answers; an unknown id (answered twice, never asked) is dropped.
    static void BodyArrived(uint32_t id, int status, std::string body);
    static void PictureArrived(uint32_t id, int status, int width, int height, std::vector<uint8_t> rgba);
    // Requests still waiting for their answer.
    static size_t Pending();
};

}  // namespace web
