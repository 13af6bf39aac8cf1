// The page's side of the module's "bp" imports as a silent page: no
// storage, no network answers, no sound. A test overrides what it watches.
export function silentPage(overrides = {}) {
  return {
    bp_log: () => {},
    bp_draw: () => {},
    bp_store_count: () => 0,
    bp_store_key: () => -1,
    bp_store_get: () => -1,
    bp_store_set: () => 1,
    bp_store_delete: () => 1,
    bp_event_log: () => {},
    bp_fetch: () => {},
    bp_fetch_picture: () => {},
    bp_picture_named: () => {},
    bp_online: () => 1,
    bp_audio_play: () => 0,
    bp_audio_stop: () => {},
    bp_audio_playing: () => 0,
    bp_audio_voice_volume: () => {},
    bp_audio_listener_volume: () => {},
    bp_open_url: () => {},
    bp_quit: () => {},
    bp_dump_line: () => {},
    bp_script_done: () => {},
    bp_announce: () => {},
    ...overrides,
  };
}
