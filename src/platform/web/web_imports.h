#pragma once
// What the page gives the module: every function the module imports from
// JavaScript (import module "bp"). Strings are UTF-8, (pointer, byte length)
// into the module's memory, valid only during the call. Besides these the
// module imports WASI calls (wasi_snapshot_preview1) that a small shim
// answers: fd_write (fd 1 stdout, fd 2 stderr: log them), clock_time_get
// (realtime and monotonic, nanoseconds), random_get, environ_sizes_get and
// environ_get (no variables), proc_exit, fd_fdstat_get (fds 0-2 are
// character devices), and for files, which the page has none of:
// fd_prestat_get (EBADF = 8: no preopened directories), path_open,
// path_filestat_get, path_rename, path_unlink_file, path_remove_directory
// (ENOENT = 44), fd_close, fd_seek, fd_read, fd_sync, fd_filestat_get,
// fd_fdstat_set_flags (EBADF, or 0 on fds 0-2).
#include <cstdint>

#if defined(__wasm__)
#define BP_IMPORT(name) __attribute__((import_module("bp"), import_name(#name)))
#else
#define BP_IMPORT(name)
#endif

extern "C" {

// ---- Log -------------------------------------------------------------------
// One engine log line (level 0 info, 1 warning, 2 error), for the console.
BP_IMPORT(bp_log) void bp_log(int32_t level, const char* text, uint32_t len);

// ---- Drawing ----------------------------------------------------------------
// One frame's whole draw list, packed (see the layout below); called once at
// the end of every bp_frame. The buffer is the module's and is reused.
//
// All numbers little-endian, 4 bytes each (u32, i32 or f32), 4-byte aligned.
// Header (32 bytes):
//   u32 version (1), u32 width, u32 height (canvas device pixels),
//   f32 clear r, g, b, a (0..1), u32 commandCount
// Then commandCount records. Every record starts with the same 108 bytes:
//   u32 kind (0 sprite, 1 text, 2 mesh, 3 rect), u32 recordBytes (the whole
//   record, this header included: skip unknown kinds with it),
//   f32 centerX, centerY (device pixels, origin top-left, y down),
//   f32 sizeW, sizeH (before rotation; a negative size mirrors that axis),
//   f32 rotation (degrees, counter-clockwise on screen),
//   f32 r, g, b, a (tint / text colour, 0..1),
//   u32 flags (bit 0 flipX, bit 1 bold, bit 2 grey switch on),
//   f32 greyAmount (0..1: how much of the grey twin is drawn over the picture),
//   f32 fontPixels, i32 align (-1 left edge at centerX, 0 centred, 1 right edge),
//   f32 outline r, g, b, a, f32 outlinePixels (text: 8 copies in a ring),
//   f32 shadow r, g, b, a, f32 shadowPixels (text: one copy that far below),
//   f32 cornerRadius (rect, pixels), f32 meshAlpha
// Then, by kind:
//   sprite, rect, text: u32 byteLength + UTF-8 bytes, zero-padded to 4 bytes:
//     the sprite name (sprite, rect: empty = a flat rect in the colour; a name
//     "remote:..." is a picture delivered by bp_picture_done) or the text.
//     A text wider than sizeW (when sizeW > 0) is shrunk to fit it.
//   mesh: u32 vertexCount, u32 indexCount, then vertexCount times
//     f32 x, y (device pixels, top-left origin), f32 r, g, b, a (alpha already
//     multiplied by meshAlpha), then indexCount u32 indices, three a triangle
//     (every index is below vertexCount).
BP_IMPORT(bp_draw) void bp_draw(const uint8_t* buffer, uint32_t len);

// ---- Settings store (synchronous, e.g. localStorage) ------------------------
// The store holds text values under text keys; the module encodes the type.
// The module reads everything once at start (count, key, get) and then
// writes through: every set and delete must be committed before it returns.
// Number of stored keys.
BP_IMPORT(bp_store_count) int32_t bp_store_count();
// Copies key number `index` (0 .. count-1) into out (at most cap bytes);
// returns its full byte length (call again with a bigger buffer when it is
// above cap), or -1 when there is no such key.
BP_IMPORT(bp_store_key) int32_t bp_store_key(int32_t index, char* out, uint32_t cap);
// The value of a key, the same way; -1 when the key is absent.
BP_IMPORT(bp_store_get) int32_t bp_store_get(const char* key, uint32_t keyLen, char* out, uint32_t cap);
// Stores a value; 1 when committed, 0 when the store is full or blocked (the
// module then logs one line and keeps its settings in memory for the run).
BP_IMPORT(bp_store_set) int32_t bp_store_set(const char* key, uint32_t keyLen, const char* value, uint32_t valueLen);
// Removes a key; 1 when committed (also when it was absent), 0 on failure.
BP_IMPORT(bp_store_delete) int32_t bp_store_delete(const char* key, uint32_t keyLen);

// ---- Event log ---------------------------------------------------------------
// One line of the local services' event log (a JSON object, no newline), to
// keep (IndexedDB) and offer for download.
BP_IMPORT(bp_event_log) void bp_event_log(const char* line, uint32_t len);

// ---- Network -------------------------------------------------------------------
// Starts a GET of `url` (always http or https: the module filters first).
// The page answers later with bp_fetch_done(requestId, ...); a body above
// maxBytes is an error (status -3); no complete answer within timeoutMs is
// status -2.
BP_IMPORT(bp_fetch) void bp_fetch(uint32_t requestId, const char* url, uint32_t len, uint32_t maxBytes, double timeoutMs);
// Starts a picture download (fetch + createImageBitmap); answered with
// bp_picture_done. A picture wider than maxWidth or taller than maxHeight, or
// a body above maxBytes, is refused (status -3) before it is decoded.
BP_IMPORT(bp_fetch_picture) void bp_fetch_picture(uint32_t requestId, const char* url, uint32_t len, uint32_t maxBytes,
                                                  int32_t maxWidth, int32_t maxHeight, double timeoutMs);
// The picture of request `requestId` (already delivered by
// bp_picture_done) is now the sprite `name` ("remote:..."): keep its bitmap
// under that name for the draw list.
BP_IMPORT(bp_picture_named) void bp_picture_named(uint32_t requestId, const char* name, uint32_t len);
// Whether the browser says it is online (navigator.onLine): 1 or 0.
BP_IMPORT(bp_online) int32_t bp_online();

// ---- Audio (WebAudio; the page owns the decoded clips) ----------------------
// Starts a clip by its manifest name at a volume (0..1, the listener volume
// not applied); returns a voice id above 0, or 0 when nothing plays (unknown
// clip, audio still locked before the first tap).
BP_IMPORT(bp_audio_play) int32_t bp_audio_play(const char* clip, uint32_t len, float volume, int32_t loop);
BP_IMPORT(bp_audio_stop) void bp_audio_stop(int32_t voice);
// 1 while the voice still sounds.
BP_IMPORT(bp_audio_playing) int32_t bp_audio_playing(int32_t voice);
BP_IMPORT(bp_audio_voice_volume) void bp_audio_voice_volume(int32_t voice, float volume);
// The global listener volume (0 silences everything).
BP_IMPORT(bp_audio_listener_volume) void bp_audio_listener_volume(float volume);

// ---- App ------------------------------------------------------------------------
// Opens an address (window.open); already filtered to http, https, market.
BP_IMPORT(bp_open_url) void bp_open_url(const char* url, uint32_t len);
// The game asked to quit (a page cannot close itself: show it as ended).
BP_IMPORT(bp_quit) void bp_quit();

// ---- Scenario runner in the page -------------------------------------------
// One dump line of a scenario script (append to <pre id="dumps">).
BP_IMPORT(bp_dump_line) void bp_dump_line(const char* line, uint32_t len);
// The script has ended with this exit status (0 fine, 1 an expectation
// failed, 2 a bad script): set document.title = "done".
BP_IMPORT(bp_script_done) void bp_script_done(int32_t status);

// ---- Screen readers ----------------------------------------------------------
// A short status for the page's polite live region (the score after a drop,
// the result at game over); only when it changed.
BP_IMPORT(bp_announce) void bp_announce(const char* text, uint32_t len);

}  // extern "C"
