#pragma once

namespace remote_config {

// Where the remote-config fetch stands in this run.
enum class ConfigFetchStatus { NotStarted = 0, Fetching = 1, Fetched = 2, FetchedFail = 3 };

const char* ToString(ConfigFetchStatus status);

}  // namespace remote_config
