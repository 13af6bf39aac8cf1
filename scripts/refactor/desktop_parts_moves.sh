#!/usr/bin/env bash
# One-off: the desktop-only sources of the portable layers move into each
# layer's desktop/ folder (their own target), and the includes follow.
# Rerunnable after a merge (move_and_rewrite.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
moves=(
  platform/store/sqlite_settings_store.h:platform/store/desktop/sqlite_settings_store.h
  platform/store/sqlite_settings_store.cpp:platform/store/desktop/sqlite_settings_store.cpp
  platform/store/data_directory.h:platform/store/desktop/data_directory.h
  platform/store/data_directory.cpp:platform/store/desktop/data_directory.cpp
  # the interfaces stay in platform/net: the web has its own implementations
  platform/net/http_client.cpp:platform/net/desktop/http_client.cpp
  platform/net/picture_fetcher.cpp:platform/net/desktop/picture_fetcher.cpp
  platform/imageio/png_reader.h:platform/imageio/desktop/png_reader.h
  platform/imageio/png_reader.cpp:platform/imageio/desktop/png_reader.cpp
  platform/imageio/png_writer.h:platform/imageio/desktop/png_writer.h
  platform/imageio/png_writer.cpp:platform/imageio/desktop/png_writer.cpp
  platform/imageio/png_failure.h:platform/imageio/desktop/png_failure.h
  platform/imageio/png_failure.cpp:platform/imageio/desktop/png_failure.cpp
  platform/headless/process_handover.h:platform/headless/desktop/process_handover.h
  platform/headless/process_handover.cpp:platform/headless/desktop/process_handover.cpp
  platform/headless/process_memory.h:platform/headless/desktop/process_memory.h
  platform/headless/process_memory.cpp:platform/headless/desktop/process_memory.cpp
  app/app_main.h:app/desktop/app_main.h
  app/app_main.cpp:app/desktop/app_main.cpp
  app/windowed.h:app/desktop/windowed.h
  app/windowed.cpp:app/desktop/windowed.cpp
  app/window_session.h:app/desktop/window_session.h
  app/window_session.cpp:app/desktop/window_session.cpp
)
"$root/scripts/refactor/move_and_rewrite.sh" "${moves[@]}"
