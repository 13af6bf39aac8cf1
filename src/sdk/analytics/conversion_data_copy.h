#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/analytics_parameter.h"

namespace Norva {

// The rules that turn an installation's first conversion data into one
// analytics event: which fields go, in which order, and how many.
class ConversionDataCopy {
public:
    static constexpr size_t kMaxValueLength = 100;  // characters
    static constexpr size_t kMaxParameters = 25;

    // One copied field: the analytics text parameter, its rank and the
    // "key=value" form written to the log.
    struct Parameter {
        firebase::AnalyticsParameter param;
        int order = 0;
        std::string log;
    };

    // Rank of a key; lower ranks go first.
    static int GetPrior(const std::string& key);

    // The parameters to post for a conversion-data text: every non-null
    // field whose value text has at most 100 characters, ordered by rank
    // (document order within a rank), the first 25. Nothing when the text
    // is not a JSON object.
    static std::optional<std::vector<Parameter>> Build(const std::string& conversionData);

    // A field value's text is the string itself, the number as written,
    // true/false, or compact JSON for nested values; its length counts
    // characters, not bytes.
    static size_t CharacterCount(const std::string& utf8);
};

}  // namespace Norva
