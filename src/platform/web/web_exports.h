#pragma once
// What the module gives the page: every function it exports. The module is
// a WASI reactor: call `_initialize` once before anything else. The memory is
// exported as `memory`. Strings the page hands in are written into memory
// it got from bp_alloc, and the module frees them (the callee owns them).
#include <cstdint>

#if defined(__wasm__)
#define BP_EXPORT(name) __attribute__((export_name(#name)))
#else
#define BP_EXPORT(name)
#endif

extern "C" {

// ---- Memory -------------------------------------------------------------------
// `bytes` of module memory for the page to fill (0 when out of memory).
BP_EXPORT(bp_alloc) uint8_t* bp_alloc(uint32_t bytes);
// Gives back memory from bp_alloc that was not handed to the module.
BP_EXPORT(bp_free) void bp_free(uint8_t* p);

// ---- Playing -------------------------------------------------------------------
// Starts the game. `query` is the page's query string without '?' (bp_alloc
// memory, freed by the module), read for `seed=N` and `remote-config=URL`
// (an absolute http(s) address: the page resolves a relative one first),
// and `device-memory=GB` (navigator.deviceMemory; the page may append it);
// width and height are the canvas in device pixels (CSS px x
// devicePixelRatio). Returns 0 when the game runs, else 2 (reason logged).
BP_EXPORT(bp_start) int32_t bp_start(uint8_t* query, uint32_t len, int32_t width, int32_t height);
// One frame, from requestAnimationFrame: `dtMs` real milliseconds since the
// previous frame (the module clamps it). Draws through bp_draw.
BP_EXPORT(bp_frame) void bp_frame(double dtMs);
// The canvas has a new size in device pixels; the layout re-fits.
BP_EXPORT(bp_resize) void bp_resize(int32_t width, int32_t height);
// The primary pointer (mouse, or the first finger: the page drops others):
// kind 0 down, 1 move, 2 up; canvas device pixels, origin top-left.
BP_EXPORT(bp_pointer) void bp_pointer(int32_t kind, float x, float y);
// A key of keyboard play: 0 "1", 1 "2", 2 "3", 3 tab, 4 shift+tab, 5 left,
// 6 right, 7 up, 8 down, 9 enter, 10 space, 11 escape (takes a held piece
// back, else acts as the back key). Other codes are ignored.
BP_EXPORT(bp_key) void bp_key(int32_t code);
// The device back key (the browser's back through the history API, Backspace).
BP_EXPORT(bp_back) void bp_back();
// visibilitychange: 1 hidden (the app goes to the background), 0 visible.
BP_EXPORT(bp_pause) void bp_pause(int32_t paused);
// window blur (0) and focus (1).
BP_EXPORT(bp_focus) void bp_focus(int32_t focused);
// The page is being left (pagehide): the unfinished game is saved now.
BP_EXPORT(bp_stop) void bp_stop();
// 1 while the home panel shows (the page offers full screen there), else 0.
BP_EXPORT(bp_on_home) int32_t bp_on_home();

// Test hook: answers a question about the running game with ONE
// bp_dump_line call holding a JSON line (see app::WebSession::Probe):
// "dump" the state dump, "slot S", "held", "cell R C", "tap NAME" ->
// {"x":..,"y":..} canvas device pixels or null. `query` is bp_alloc memory.
BP_EXPORT(bp_probe) void bp_probe(uint8_t* query, uint32_t len);

// ---- Answers to bp_fetch / bp_fetch_picture --------------------------------------
// status: the HTTP status when an answer came (any, 200..599), or -1 no
// connection / offline, -2 timeout, -3 too large, -4 not a picture.
// `body` is bp_alloc memory (0 with len 0 when there is none); the module
// frees it.
BP_EXPORT(bp_fetch_done) void bp_fetch_done(uint32_t requestId, int32_t status, uint8_t* body, uint32_t len);
// A decoded picture: width x height RGBA pixels, 8 bits each, rows top down,
// not premultiplied (bp_alloc memory, freed by the module); rgba 0 on failure.
BP_EXPORT(bp_picture_done) void bp_picture_done(uint32_t requestId, int32_t status, int32_t width, int32_t height,
                                                uint8_t* rgba);

// ---- Scenario runner in the page ---------------------------------------------
// Runs a scenario script (the text of a tests/scenarios/*.scn file, bp_alloc
// memory, freed by the module) headless with the given seed, at the given
// size, instead of bp_start: fixed 1/60 s frames, a fresh in-memory store,
// every dump line through bp_dump_line, then one bp_draw of the last frame,
// then bp_script_done(status). Runs to the end inside this call; returns the
// status too.
BP_EXPORT(bp_run_script) int32_t bp_run_script(uint8_t* script, uint32_t len, double seed, int32_t width, int32_t height);
// The same with the desktop's options for the run in `args` (bp_alloc
// memory, freed by the module), e.g. "--services /s/x.json --remote-config
// /s/y.json": files the page's WASI shim must then provide.
BP_EXPORT(bp_run_script_args) int32_t bp_run_script_args(uint8_t* script, uint32_t len, uint8_t* args, uint32_t argsLen,
                                                         double seed, int32_t width, int32_t height);

// ---- Sound ---------------------------------------------------------------------
// The game's clips are synthesised here, not downloaded: 16-bit mono at
// bp_sound_rate() Hz. bp_sound_name copies clip `index`'s name into `out`
// (at most cap bytes) and gives its length, -1 past the last clip;
// bp_sound_render renders it and gives its sample count (-1 past the last),
// the samples then at bp_sound_samples() until the next render.
BP_EXPORT(bp_sound_rate) int32_t bp_sound_rate();
BP_EXPORT(bp_sound_name) int32_t bp_sound_name(uint32_t index, uint8_t* out, uint32_t cap);
BP_EXPORT(bp_sound_render) int32_t bp_sound_render(uint32_t index);
BP_EXPORT(bp_sound_samples) const int16_t* bp_sound_samples();

}  // extern "C"
