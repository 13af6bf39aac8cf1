/*
 * Turns a fetch status into its enumerator's name; a value outside the four, possible only through
 * a cast, reads as "NotStarted".
 */
#include "sdk/remote_config/config_fetch_status.h"

namespace remote_config {

const char* ToString(ConfigFetchStatus status) {
    switch (status) {
        case ConfigFetchStatus::NotStarted: return "NotStarted";
        case ConfigFetchStatus::Fetching: return "Fetching";
        case ConfigFetchStatus::Fetched: return "Fetched";
        case ConfigFetchStatus::FetchedFail: return "FetchedFail";
    }
    return "NotStarted";
}

}  // namespace remote_config
