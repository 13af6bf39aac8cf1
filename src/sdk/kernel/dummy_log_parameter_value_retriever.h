#pragma once
#include "sdk/kernel/i_log_parameter_value_retriever.h"

namespace kernel {

// The default supplier: the stored "user_property_level" and
// "user_property_mode".
class DummyLogParameterValueRetriever : public ILogParameterValueRetriever {
public:
    int Level() const override;
    std::string Mode() const override;
};

}  // namespace kernel
