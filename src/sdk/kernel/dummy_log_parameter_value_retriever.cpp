/*
 * Reads level and mode from PlayerPrefs on each call, giving 0 and empty text when nothing is
 * stored.
 */
#include "sdk/kernel/dummy_log_parameter_value_retriever.h"

#include "platform/engine/player_prefs.h"

namespace kernel {

int DummyLogParameterValueRetriever::Level() const { return engine::PlayerPrefs::GetInt("user_property_level", 0); }

std::string DummyLogParameterValueRetriever::Mode() const {
    return engine::PlayerPrefs::GetString("user_property_mode", "");
}

}  // namespace kernel
