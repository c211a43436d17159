// The enumerations the events carry are reported and stored by name.
#include <gtest/gtest.h>

#include <string_view>

#include "Game/core/events/EventTypes.h"

namespace {
template <class E, size_t N>
void ExpectEveryNameRoundTrips(const std::string_view (&names)[N], std::optional<E> (*parse)(std::string_view)) {
    for (size_t i = 0; i < N; ++i) {
        auto value = static_cast<E>(i);
        EXPECT_EQ(ToString(value), names[i]);
        EXPECT_EQ(parse(names[i]), value) << names[i];
    }
    EXPECT_EQ(ToString(static_cast<E>(N)), "");
    EXPECT_EQ(ToString(static_cast<E>(-1)), "");
    EXPECT_FALSE(parse("").has_value());
    EXPECT_FALSE(parse("none").has_value());  // exact spelling only
}
}  // namespace

TEST(CarriedTypes, EveryValueHasItsNameAndBack) {
    using namespace Bustlefield;
    ExpectEveryNameRoundTrips<Currencies::Currency>(Currencies::kCurrencyNames, Currencies::ParseCurrency);
    ExpectEveryNameRoundTrips<Currencies::CurrencyReason>(Currencies::kCurrencyReasonNames, Currencies::ParseCurrencyReason);
    ExpectEveryNameRoundTrips<Menu::MenuElement>(Menu::kMenuElementNames, Menu::ParseMenuElement);
    ExpectEveryNameRoundTrips<ParkBuildings::BoostType>(ParkBuildings::kBoostTypeNames, ParkBuildings::ParseBoostType);
    ExpectEveryNameRoundTrips<Tutorial::TutorialStep>(Tutorial::kTutorialStepNames, Tutorial::ParseTutorialStep);
    ExpectEveryNameRoundTrips<Visitors::EmotionCriticalState>(Visitors::kEmotionCriticalStateNames,
                                                              Visitors::ParseEmotionCriticalState);
    ExpectEveryNameRoundTrips<Visitors::MoodComponent>(Visitors::kMoodComponentNames, Visitors::ParseMoodComponent);
    ExpectEveryNameRoundTrips<Shops::Purchase>(Shops::kPurchaseNames, Shops::ParsePurchase);
}

TEST(CarriedTypes, ValuesSitWhereTheSaveAndReportsExpectThem) {
    using namespace Bustlefield;
    EXPECT_EQ(std::size(Currencies::kCurrencyReasonNames), 65u);
    EXPECT_EQ(std::size(Shops::kPurchaseNames), 252u);
    EXPECT_EQ(std::size(Tutorial::kTutorialStepNames), 41u);
    // Reported exactly as spelled, misspellings included.
    EXPECT_EQ(ToString(static_cast<Currencies::CurrencyReason>(23)), "SoftConvertion");
    EXPECT_EQ(ToString(static_cast<Currencies::CurrencyReason>(59)), "CreatShortcut");
    EXPECT_EQ(static_cast<int>(Currencies::Currency::Star), 6);
    EXPECT_EQ(static_cast<int>(Popups::Popup::ReloadAssets), 99);
    EXPECT_EQ(static_cast<int>(Popups::Popup::Concert), 101);
    EXPECT_EQ(static_cast<int>(Shops::Purchase::OfferNoAds), 36);
    EXPECT_EQ(static_cast<int>(Shops::Purchase::VIP_Pass_1), 211);
    EXPECT_EQ(static_cast<int>(Shops::Purchase::Pass_Super_Reward), 244);
    EXPECT_EQ(static_cast<int>(Shops::Purchase::DogOffer), 251);
    EXPECT_EQ(static_cast<int>(Tutorial::TutorialStep::OpenAttraction), 22);
    EXPECT_EQ(static_cast<int>(Visitors::EmotionCriticalState::Frozen), 11);
    EXPECT_EQ(static_cast<int>(Visitors::MoodComponent::Cold), 12);
    EXPECT_EQ(static_cast<int>(Menu::MenuElement::Main), 6);
}
