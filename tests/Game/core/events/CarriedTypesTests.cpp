// The enumerations the events carry are reported and stored by name.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Game/core/events/EventTypes.h"

namespace {
// Works only for an enumeration whose values run from 0 to N - 1 without gaps, because the index
// in the table is taken as the value.
template <class E, size_t N>
void ExpectEveryNameRoundTrips(const std::string_view (&names)[N], std::optional<E> (*parse)(std::string_view)) {
    for (size_t i = 0; i < N; ++i) {
        auto value = static_cast<E>(i);
        EXPECT_EQ(ToString(value), names[i]);
        EXPECT_EQ(parse(names[i]), value) << names[i];
    }
    // One past the end must give an empty name, not a read beyond the table.
    EXPECT_EQ(ToString(static_cast<E>(N)), "");
    // The same at the other side: as an unsigned type, -1 turns into the largest value.
    EXPECT_EQ(ToString(static_cast<E>(-1)), "");
    // An out-of-range value prints as "", so the empty text must not parse back into a real one.
    EXPECT_FALSE(parse("").has_value());
    EXPECT_FALSE(parse("none").has_value());  // exact spelling only
}
// The enumerators `Name = N` of the enum's definition in its header, read from
// the source by plain scanning: a regular expression over a definition of
// hundreds of enumerators recurses once a character and overflows the stack.
std::vector<std::pair<std::string, size_t>> EnumeratorsIn(const std::string& text, const std::string& enumName,
                                                          std::string& error) {
    // The " : " before the underlying type keeps the search for Currency from stopping at
    // CurrencyReason, and it means that only an enum with a declared underlying type is found.
    const std::string head = "enum class " + enumName + " : ";
    // A failed search is carried along as npos through the next two lines, so one check covers a
    // missing head, '{' or '}'.
    const size_t at = text.find(head);
    const size_t open = at == std::string::npos ? at : text.find('{', at);
    // The first '}' ends the body, so a comment inside the definition must not contain one.
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) {
        error = "no definition of " + enumName;
        return {};
    }
    std::vector<std::pair<std::string, size_t>> out;
    const std::string body = text.substr(open + 1, close - open - 1);
    // isalnum is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII; hence the cast.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    size_t i = 0;
    while (i < body.size()) {
        // One enumerator: a name, '=', digits; comments and the separators in between are skipped.
        if (body.compare(i, 2, "//") == 0) {
            i = body.find('\n', i);
            // A comment that runs to the end of the body has no newline after it, and without this
            // the index would be npos.
            if (i == std::string::npos) break;
            continue;
        }
        // A name cannot begin with a digit, so a digit met here is passed over like a comma or a
        // space.
        if (!isWord(body[i]) || std::isdigit(static_cast<unsigned char>(body[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < body.size() && isWord(body[end])) ++end;
        std::string name = body.substr(i, end - i);
        size_t eq = end;
        while (eq < body.size() && std::isspace(static_cast<unsigned char>(body[eq]))) ++eq;
        if (eq >= body.size() || body[eq] != '=') {
            // Implicit values are refused instead of counted on from the previous one; the caller
            // stops on any error text, so the partial list is not used.
            error = enumName + ": " + name + " has no explicit value";
            return out;
        }
        size_t digits = eq + 1;
        while (digits < body.size() && std::isspace(static_cast<unsigned char>(body[digits]))) ++digits;
        size_t last = digits;
        while (last < body.size() && std::isdigit(static_cast<unsigned char>(body[last]))) ++last;
        // Only plain decimal digits count: a minus sign or another enumerator's name after '='
        // ends here. A value 0x10 would be read as 0, and the rest, x10, then fails as a name
        // without a value.
        if (last == digits) {
            error = enumName + ": " + name + " is not given a number";
            return out;
        }
        // For "Star = 6," this stores Star with 6. There is at least one digit by now, so stoul
        // can fail only on a number too large for it, and then it throws.
        out.emplace_back(std::move(name), std::stoul(body.substr(digits, last - digits)));
        i = last;
    }
    return out;
}

// Every enumerator of the enum's definition in its header: the table must
// spell value N exactly "Name".
template <class E, size_t N>
void ExpectTableSpellsEveryEnumerator(const char* header, const char* enumName, const std::string_view (&names)[N]) {
    // The path is built from the source directory fixed at compile time, so the test needs the
    // source tree, not just the built program.
    std::ifstream in(std::filesystem::path(BUSTLEFIELD_SOURCE_DIR) / header);
    // A failed ASSERT returns from this function only; the calling test goes on to the next
    // enumeration.
    ASSERT_TRUE(in) << header;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto enumerators = EnumeratorsIn(text, enumName, error);
    ASSERT_EQ(error, "") << header;
    for (const auto& [spelled, value] : enumerators) {
        // Guards the index into names: an enumerator added without a table entry stops here
        // instead of reading past the array.
        ASSERT_LT(value, N) << header << ": " << spelled;
        EXPECT_EQ(names[value], spelled) << header << ": value " << value;
        EXPECT_EQ(ToString(static_cast<E>(value)), spelled) << header << ": value " << value;
    }
    // The loop visits enumerators only, so a name left in the table after its enumerator was
    // removed shows up just here, as a count one short.
    EXPECT_EQ(enumerators.size(), N) << header << ": one enumerator per name";
}
}  // namespace

TEST(CarriedTypes, EveryNameIsSpelledAsItsEnumerator) {
    using namespace Bustlefield;
    ExpectTableSpellsEveryEnumerator<Currencies::Currency>("Game/types/Currency.h", "Currency", Currencies::kCurrencyNames);
    ExpectTableSpellsEveryEnumerator<Currencies::CurrencyReason>("Game/types/CurrencyReason.h", "CurrencyReason",
                                                                 Currencies::kCurrencyReasonNames);
    ExpectTableSpellsEveryEnumerator<Menu::MenuElement>("Game/types/MenuElement.h", "MenuElement", Menu::kMenuElementNames);
    ExpectTableSpellsEveryEnumerator<ParkBuildings::BoostType>("Game/types/BoostType.h", "BoostType",
                                                               ParkBuildings::kBoostTypeNames);
    ExpectTableSpellsEveryEnumerator<Tutorial::TutorialStep>("Game/types/TutorialStep.h", "TutorialStep",
                                                             Tutorial::kTutorialStepNames);
    ExpectTableSpellsEveryEnumerator<Visitors::EmotionCriticalState>(
        "Game/types/EmotionCriticalState.h", "EmotionCriticalState", Visitors::kEmotionCriticalStateNames);
    ExpectTableSpellsEveryEnumerator<Visitors::MoodComponent>("Game/types/MoodComponent.h", "MoodComponent",
                                                              Visitors::kMoodComponentNames);
    ExpectTableSpellsEveryEnumerator<Shops::Purchase>("Game/types/shop/Purchase.h", "Purchase", Shops::kPurchaseNames);
    // And a few by hand, so a broken reader above cannot pass silently.
    EXPECT_EQ(ToString(Shops::Purchase::OfferNoAds), "OfferNoAds");
    EXPECT_EQ(ToString(Shops::Purchase::DogOffer), "DogOffer");
    EXPECT_EQ(ToString(Currencies::Currency::WinterCash), "WinterCash");
    EXPECT_EQ(ToString(Tutorial::TutorialStep::OpenAttraction), "OpenAttraction");
}

// Together with the test above this closes the circle: the table matches the header, and ToString
// and the parsers match the table.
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
    // The publisher's 65 reasons keep their places; the game's own reset of an ended park comes last.
    EXPECT_EQ(std::size(Currencies::kCurrencyReasonNames), 66u);
    // The last of the 66 names. A reason inserted before it would shift the later ones and fail
    // here.
    EXPECT_EQ(ToString(static_cast<Currencies::CurrencyReason>(65)), "ParkFinished");
    // 252 names put the last value at 251, which is DogOffer below; adding a purchase changes this
    // count.
    EXPECT_EQ(std::size(Shops::kPurchaseNames), 252u);
    EXPECT_EQ(std::size(Tutorial::kTutorialStepNames), 41u);
    // Reported exactly as spelled, misspellings included.
    EXPECT_EQ(ToString(static_cast<Currencies::CurrencyReason>(23)), "SoftConvertion");
    EXPECT_EQ(ToString(static_cast<Currencies::CurrencyReason>(59)), "CreatShortcut");
    EXPECT_EQ(static_cast<int>(Currencies::Currency::Star), 6);
    // Popup has no name table in the tests above, so these two numbers are its only check here.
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
