// The module's exports (src/platform/web/web_exports.h): the page's calls
// into the game.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "app/web/web_script_run.h"
#include "artgen/sound_bank.h"
#include "app/web/web_session.h"
#include "platform/web/web_exports.h"
#include "platform/web/web_imports.h"

namespace {
// The module's single game. It is empty until bp_start succeeds, and the exports that forward to
// it do nothing while it is empty.
std::unique_ptr<app::WebSession>& Session() {
    static std::unique_ptr<app::WebSession> session;
    return session;
}

// Takes a string the page wrote into bp_alloc memory.
// The last clip rendered for the page.
std::vector<int16_t>& RenderedClip() {
    // Kept between calls because bp_sound_samples hands out a pointer into it; the next
    // bp_sound_render replaces the contents, so the page must fetch the pointer again after each
    // render.
    static std::vector<int16_t> samples;
    return samples;
}

// Copies the bytes, then frees the buffer, so the page must not touch p afterwards. A null p gives
// an empty string whatever len says.
std::string Take(uint8_t* p, uint32_t len) {
    std::string s(p ? reinterpret_cast<const char*>(p) : "", p ? len : 0);
    std::free(p);
    return s;
}

// stdout as the page's dump lines, one call a line.
class DumpLines : public std::streambuf {
protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c == '\n') {
            bp_dump_line(line_.data(), static_cast<uint32_t>(line_.size()));
            line_.clear();
        } else {
            line_ += static_cast<char>(c);
        }
        return c;
    }

private:
    std::string line_;
};
}  // namespace

extern "C" {

// Returns 0 when a game runs and 2 when the start failed. The query is taken before the running
// check, so its buffer is freed on either path.
int32_t bp_start(uint8_t* query, uint32_t len, int32_t width, int32_t height) {
    const std::string q = Take(query, len);
    if (Session()) return 0;
    auto session = std::make_unique<app::WebSession>();
    std::string error;
    if (!session->Start(q, width, height, error)) {
        const std::string line = "blockpuzzle: " + error;
        bp_log(2, line.data(), static_cast<uint32_t>(line.size()));
        return 2;
    }
    // Stored only after Start succeeded: a failed start leaves the slot empty, and the page may
    // call bp_start again.
    Session() = std::move(session);
    return 0;
}

void bp_frame(double dtMs) {
    if (Session()) Session()->Frame(dtMs);
}

void bp_resize(int32_t width, int32_t height) {
    if (Session()) Session()->Resize(width, height);
}

void bp_pointer(int32_t kind, float x, float y) {
    if (Session()) Session()->Pointer(kind, x, y);
}

void bp_key(int32_t code) {
    if (Session()) Session()->Key(code);
}

void bp_back() {
    if (Session()) Session()->Back();
}

void bp_pause(int32_t paused) {
    if (Session()) Session()->Pause(paused != 0);
}

void bp_focus(int32_t focused) {
    if (Session()) Session()->Focus(focused != 0);
}

void bp_stop() {
    if (Session()) Session()->Stop();
}

int32_t bp_on_home() { return Session() && Session()->OnHome() ? 1 : 0; }

void bp_probe(uint8_t* query, uint32_t len) {
    const std::string answer = app::WebSession::Probe(Take(query, len));
    bp_dump_line(answer.data(), static_cast<uint32_t>(answer.size()));
}

// The null argument list becomes an empty options string in Take.
int32_t bp_run_script(uint8_t* script, uint32_t len, double seed, int32_t width, int32_t height) {
    return bp_run_script_args(script, len, nullptr, 0, seed, width, height);
}

int32_t bp_run_script_args(uint8_t* script, uint32_t len, uint8_t* args, uint32_t argsLen, double seed, int32_t width,
                           int32_t height) {
    // Both buffers are taken before the busy check, so a refused run frees them too.
    const std::string text = Take(script, len);
    const std::string options = Take(args, argsLen);
    if (Session()) {
        static const char kBusy[] = "blockpuzzle: a game runs in this module; a script needs a module of its own";
        bp_log(2, kBusy, sizeof kBusy - 1);
        bp_script_done(2);
        return 2;
    }
    static DumpLines dumps;
    std::streambuf* previous = std::cout.rdbuf(&dumps);
    // Up to 2^53 a double holds every whole number exactly. A negative seed, a larger one or NaN
    // counts as not given, and the run uses seed 1.
    const bool seedGiven = seed >= 0 && seed <= 9007199254740992.0;
    const int32_t status = app::RunWebScript(text, options, seedGiven ? static_cast<uint64_t>(seed) : 1, seedGiven,
                                             width > 0 ? width : 540, height > 0 ? height : 960);
    std::cout.flush();
    // The earlier buffer goes back before the page hears the script is done, so later output no
    // longer becomes dump lines.
    std::cout.rdbuf(previous);
    bp_script_done(status);
    return status;
}

int32_t bp_sound_rate() { return artgen::SoundBank::kRate; }

// Returns the name's length even when nothing was copied, so the page can ask with a null out,
// allocate that much and call again. No terminating zero is written; -1 means the index is past
// the end.
int32_t bp_sound_name(uint32_t index, uint8_t* out, uint32_t cap) {
    const auto& names = artgen::SoundBank::Names();
    if (index >= names.size()) return -1;
    const std::string& name = names[index];
    if (out && name.size() <= cap) std::memcpy(out, name.data(), name.size());
    return static_cast<int32_t>(name.size());
}

int32_t bp_sound_render(uint32_t index) {
    if (index >= artgen::SoundBank::Count()) return -1;
    RenderedClip() = artgen::SoundBank::Render(index).samples;
    return static_cast<int32_t>(RenderedClip().size());
}

const int16_t* bp_sound_samples() { return RenderedClip().data(); }

}  // extern "C"
