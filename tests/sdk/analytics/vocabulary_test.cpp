/*
 * Guards the texts that event, parameter and user-property enumerations are sent under, along with
 * the connection type derived from reachability and the texts of the rate actions. A sweep walks
 * each listed enumeration from 0 and demands distinct, non-empty names, then a table pins chosen
 * names exactly. The sweep catches a forgotten or copied text, the table a misspelt one. The death
 * test covers values outside the range.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/log.h"
#include "sdk/analytics/network_connect_type.h"
#include "sdk/analytics/norva_log_show_rate.h"
#include "sdk/kernel/event_name_enum.h"
#include "sdk/kernel/parameter_enum.h"

namespace {

// Every value of an enumeration has its own non-empty wire text.
template <typename E>
std::set<std::string> AllNames(int count) {
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        // The cast relies on the enumerators being numbered from 0 to count - 1 without gaps.
        // ToString is found through the argument's namespace, so this one template serves both
        // kernel and Norva enumerations.
        const std::string n = ToString(static_cast<E>(i));
        EXPECT_FALSE(n.empty()) << "value " << i;
        names.insert(n);
    }
    // A set drops repeats, so two values sharing a text leave it short: 26 values with one
    // duplicate give 25 names.
    EXPECT_EQ(names.size(), static_cast<size_t>(count));
    return names;
}

TEST(Vocabulary, EveryValueHasItsOwnName) {
    // The counts are kept by hand. A value appended to an enumeration is not swept until its count
    // is raised, and for EventNameEnum the death test's first invalid value, 26, has to move with
    // it.
    AllNames<kernel::EventNameEnum>(26);
    AllNames<kernel::EventNameEnumForAf>(4);
    AllNames<kernel::FireBaseDefaultEvent>(3);
    AllNames<kernel::ParameterEnum>(36);
    AllNames<kernel::ParameterEnumForAf>(8);
    AllNames<kernel::UserPropertyName>(2);
    AllNames<kernel::ParameterValue>(3);
    AllNames<Norva::network_connect_type>(4);
}

TEST(Vocabulary, NamesAreTheWireTexts) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {ToString(kernel::EventNameEnum::app_loading), "app_loading"},
        {ToString(kernel::EventNameEnum::show_interstitial), "show_interstitial"},
        {ToString(kernel::EventNameEnum::level_end), "level_end"},
        {ToString(kernel::EventNameEnum::paid_ad_impression), "paid_ad_impression"},
        {ToString(kernel::EventNameEnum::cross_pro), "cross_pro"},
        {ToString(kernel::EventNameEnumForAf::af_ad_view), "af_ad_view"},
        {ToString(kernel::EventNameEnumForAf::show_video), "show_video"},
        {ToString(kernel::FireBaseDefaultEvent::my_first_open), "my_first_open"},
        {ToString(kernel::ParameterEnum::placement), "placement"},
        {ToString(kernel::ParameterEnum::lose_cause), "lose_cause"},
        {ToString(kernel::ParameterEnum::virtual_currency_name), "virtual_currency_name"},
        {ToString(kernel::ParameterEnum::ad_platform), "ad_platform"},
        {ToString(kernel::ParameterEnumForAf::af_adrev_ad_type), "af_adrev_ad_type"},
        {ToString(kernel::ParameterEnumForAf::af_currency), "af_currency"},
        {ToString(kernel::UserPropertyName::last_screen), "last_screen"},
        {ToString(kernel::ParameterValue::RewardedAds), "RewardedAds"},
        {ToString(Norva::network_connect_type::mobile), "mobile"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Vocabulary, ConnectionTypeFollowsReachability) {
    EXPECT_EQ(Norva::ConnectTypeOf(engine::NetworkReachability::NotReachable), Norva::network_connect_type::none);
    EXPECT_EQ(Norva::ConnectTypeOf(engine::NetworkReachability::ReachableViaCarrierDataNetwork),
              Norva::network_connect_type::mobile);
    EXPECT_EQ(Norva::ConnectTypeOf(engine::NetworkReachability::ReachableViaLocalAreaNetwork),
              Norva::network_connect_type::wifi);
    // An unknown reachability value falls back to other instead of stopping the program, unlike an
    // unknown value given to ToString.
    EXPECT_EQ(Norva::ConnectTypeOf(static_cast<engine::NetworkReachability>(9)), Norva::network_connect_type::other);
}

TEST(Vocabulary, RateActionTexts) {
    using A = Norva::NorvaLogShowRate::RateAction;
    // A C++ name cannot begin with a digit, so the enumerator star_0 carries the text 0_star.
    // These texts therefore cannot be taken from the enumerators' spelling.
    const std::pair<A, const char*> cases[] = {
        {A::open, "open"},     {A::star_0, "0_star"}, {A::rate_now, "rate_now"}, {A::other_star, "other_star"},
        {A::star_5, "5_star"}, {A::star_4, "4_star"}, {A::close, "close"},
    };
    for (const auto& [action, text] : cases) EXPECT_EQ(Norva::NorvaLogShowRate::ActionText(action), text);
}

TEST(VocabularyDeathTest, ValueOutsideTheEnumerationStopsInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* const want = "an enumeration value without a wire text was named";
    // Valid values run from 0 to 25, so 26 is the first one past the end. The next check uses -1
    // to cover the lower side, and both expect the same message.
    EXPECT_DEATH(ToString(static_cast<kernel::EventNameEnum>(26)), want);
    EXPECT_DEATH(ToString(static_cast<kernel::ParameterEnum>(-1)), want);
}

}  // namespace
