#!/usr/bin/env bash
# One-off: the SDK's files that move between its layers, and the include
# rewrite over every tree that names them. Rerunnable after a merge
# (move_and_rewrite.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
moves=(
  # the shared vocabulary, down to the kernel
  sdk/analytics/event_name_enum.h:sdk/kernel/event_name_enum.h
  sdk/analytics/event_name_enum.cpp:sdk/kernel/event_name_enum.cpp
  sdk/analytics/parameter_enum.h:sdk/kernel/parameter_enum.h
  sdk/analytics/parameter_enum.cpp:sdk/kernel/parameter_enum.cpp
  sdk/analytics/log_parameter.h:sdk/kernel/log_parameter.h
  sdk/analytics/log_parameter.cpp:sdk/kernel/log_parameter.cpp
  sdk/analytics/enum_names.h:sdk/kernel/enum_names.h
  sdk/ads/ad_type_log.h:sdk/kernel/ad_type_log.h
  sdk/ads/ad_type_log.cpp:sdk/kernel/ad_type_log.cpp
  sdk/ads/ads_platform.h:sdk/kernel/ads_platform.h
  sdk/ads/ads_platform.cpp:sdk/kernel/ads_platform.cpp
  # the remote-backed values, up to remote config
  sdk/kernel/player_pref_remote_value.h:sdk/remote_config/player_pref_remote_value.h
  sdk/kernel/player_pref_remote_int.h:sdk/remote_config/player_pref_remote_int.h
  sdk/kernel/player_pref_remote_float.h:sdk/remote_config/player_pref_remote_float.h
  sdk/kernel/player_pref_remote_bool.h:sdk/remote_config/player_pref_remote_bool.h
  sdk/kernel/player_pref_remote_string.h:sdk/remote_config/player_pref_remote_string.h
  sdk/kernel/player_pref_remote_array_int.h:sdk/remote_config/player_pref_remote_array_int.h
  sdk/kernel/player_pref_remote_array_int.cpp:sdk/remote_config/player_pref_remote_array_int.cpp
  sdk/kernel/base_remote_database.h:sdk/remote_config/base_remote_database.h
  sdk/kernel/remote_config_database_key.h:sdk/remote_config/remote_config_database_key.h
  # the platform bridge of events, down to remote config beside the front end
  sdk/analytics/analytics_bridge.h:sdk/remote_config/analytics_bridge.h
  sdk/analytics/analytics_bridge.cpp:sdk/remote_config/analytics_bridge.cpp
)
"$root/scripts/refactor/move_and_rewrite.sh" "${moves[@]}"
