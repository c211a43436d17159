// The named-value (JSON) form of the progress, park, offers and purchase
// records. Values render as JSON's own kinds: numbers, booleans, texts, null
// for anything missing, arrays for lists, objects for maps (enumeration keys
// as their numbers in decimal) and for nested records (fields by name), times
// as "yyyy-MM-ddTHH:mm:ss.fffffff" and durations as seconds.
#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <type_traits>

#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/ObscuredCurrenciesData.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SaveLayouts.h"

namespace Bustlefield::Progress {

namespace {

using Json = nlohmann::ordered_json;
using InJson = nlohmann::ordered_json;
using Duration = VModules::GameConfiguration::SpecialTypes::Duration;

// Signals a JSON value of the wrong kind, form or range. ReadNamed catches it, so it costs the
// whole named value being read: one bad field deep in a nested record empties the top value that
// holds it, except inside a ParkData, which reads its own fields through ReadNamed.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// These traits choose the branch in ToJsonValue and FromJsonValue at compile time. They match the
// exact template only, so a new container type needs its own trait and a branch in both functions.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

// The last part is the ticks left over within the second, padded to seven digits so that ParseTime
// reads the same number back: 50 ticks give ".0000050".
std::string TimeText(const Time& t) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                       t.Second(), t.Ticks() % Engine::TimeSpan::TicksPerSecond);
}

// Reads what TimeText writes and also accepts a text without a fraction. Anything that doesn't
// give six numbers, or gives an impossible calendar date, throws ValueError.
Time ParseTime(const std::string& text) {
    int y, mo, d, h, mi, s;
    int64_t fraction = 0;
    char frac[8] = {};
    // sscanf answers how many parts it filled: 6 without a fraction, 7 with one. The widths bound
    // each part, and the digit set stops the fraction at the first other character, so frac holds
    // at most seven digits and the closing zero.
    const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%7[0-9]", &y, &mo, &d, &h, &mi, &s, frac);
    if (n < 6) throw ValueError("'" + text + "' is not a date-time");
    if (n == 7) {
        std::string digits(frac);
        // Zeros are added on the right because the digits are a decimal fraction: "5" becomes
        // "5000000", half a second, where a plain 5 would mean five ticks.
        digits.resize(7, '0');
        fraction = std::stoll(digits);
    }
    auto t = Engine::DateTime::FromCalendar(y, mo, d, h, mi, s);
    if (!t) throw ValueError("'" + text + "' is not a date-time");
    return t->AddTicks(fraction);
}

// JSON object keys are texts, so an enumeration key becomes its number in decimal, and ParseKey
// turns it back. Any other key type has to convert to std::string by itself.
template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<int32_t>(key));
    else return key;
}

template <class K>
K ParseKey(const std::string& text) {
    if constexpr (std::is_enum_v<K>) {
        int32_t n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // from_chars stops at the first character it can't use, so comparing the end rejects "12x"
        // as well as a text with no digits. The number is not compared with the enumeration's
        // members, so an unknown one is kept as it is.
        if (ec != std::errc() || end != text.data() + text.size()) throw ValueError("map key '" + text + "' is not a number");
        return static_cast<K>(n);
    } else {
        return text;
    }
}

// Declared ahead because the calls run in a circle: a value may be a record, the record helpers
// below handle its fields as values, and those may be records again.
template <class T>
Json ToJsonValue(const T& value);
template <class T>
void FromJsonValue(const InJson& json, T& out);

// Records with a layout are written field by field under their names.
template <class R, class Layout>
Json RecordToJson(const R& record, uint32_t lastKey = UINT32_MAX) {
    Json j = Json::object();
    // The layout hands the visitor each field's key number, name and value. Fields numbered above
    // lastKey are left out; the default limit lets all of them through.
    Layout{}(record, [&](uint32_t key, const char* name, const auto& field) {
        if (key <= lastKey) j[name] = ToJsonValue(field);
    });
    return j;
}

// A name absent from the object leaves the field as the record's constructor set it, so default
// member values survive, unlike in ReadNamed, which empties the field. A present value of the
// wrong kind throws, and the exception leaves this function.
template <class R, class Layout>
void RecordFromJson(const InJson& json, R& record) {
    if (!json.is_object()) throw ValueError("expected an object");
    Layout{}(record, [&](uint32_t, const char* name, auto& field) {
        auto it = json.find(name);
        if (it != json.end()) FromJsonValue(*it, field);
    });
}

// Chooses the written form by record type. Records with a layout go through it; ParkData writes
// itself, and ParkGoal and ExpirationParkRevenueBooster have their names spelled out here. A type
// added here needs a matching branch in NestedFromJson, with the same names, to be read back.
template <class R>
Json NestedToJson(const R& r) {
    namespace L = Layouts;
    if constexpr (std::is_same_v<R, ParkData>) {
        Json j;
        r.GetObjectData(j);
        return j;
    } else if constexpr (std::is_same_v<R, BuildingsData>) return RecordToJson<R, L::BuildingsDataLayout>(r);
    else if constexpr (std::is_same_v<R, ModulesData>) return RecordToJson<R, L::ModulesDataLayout>(r);
    else if constexpr (std::is_same_v<R, ObjectPosition>) return RecordToJson<R, L::ObjectPositionLayout>(r);
    else if constexpr (std::is_same_v<R, TournamentCompetitor>) return RecordToJson<R, L::TournamentCompetitorLayout>(r);
    else if constexpr (std::is_same_v<R, ParkFinishedData>) return RecordToJson<R, L::ParkFinishedDataLayout>(r);
    else if constexpr (std::is_same_v<R, Mascot::MascotProgressionData>) return RecordToJson<R, L::MascotProgressionDataLayout>(r);
    else if constexpr (std::is_same_v<R, Mascot::TrophyProgressionData>) return RecordToJson<R, L::TrophyProgressionDataLayout>(r);
    else if constexpr (std::is_same_v<R, ParksSystem::ParkRevenueBooster>) return RecordToJson<R, L::ParkRevenueBoosterLayout>(r);
    else if constexpr (std::is_same_v<R, BuildingsRow>) return RecordToJson<R, L::BuildingsRowLayout>(r);
    else if constexpr (std::is_same_v<R, ParksSystem::ParkGoal>) {
        Json j;
        j["tokens"] = r.tokens;
        j["rewards"] = ToJsonValue(r.rewards);
        return j;
    } else if constexpr (std::is_same_v<R, ParksSystem::ExpirationParkRevenueBooster>) {
        Json j;
        j["id"] = ToJsonValue(r.id);
        j["parkRevenueBooster"] = ToJsonValue(r.parkRevenueBooster);
        j["expirationDate"] = ToJsonValue(r.expirationDate);
        return j;
    } else {
        // The condition depends on R, so it fails only when this branch is instantiated, that is,
        // for a record type without a form.
        static_assert(sizeof(R) == 0, "no named form for this record");
    }
}

template <class R>
std::shared_ptr<R> NestedFromJson(const InJson& json) {
    namespace L = Layouts;
    if (!json.is_object()) throw ValueError("expected an object");
    if constexpr (std::is_same_v<R, ParkData>) {
        // ParkData handles errors field by field in FromNamedValues, so one bad value in a park
        // doesn't make the park, or the value that holds it, fail.
        return std::make_shared<ParkData>(ParkData::FromNamedValues(json));
    } else if constexpr (std::is_same_v<R, ParksSystem::ParkGoal>) {
        int32_t tokens = 0;
        List<std::string> rewards;
        if (auto it = json.find("tokens"); it != json.end()) FromJsonValue(*it, tokens);
        if (auto it = json.find("rewards"); it != json.end()) FromJsonValue(*it, rewards);
        // The values are gathered first and handed to the constructor. Names that are absent leave
        // 0 tokens and an unset reward list.
        return std::make_shared<R>(tokens, std::move(rewards));
    } else if constexpr (std::is_same_v<R, ParksSystem::ExpirationParkRevenueBooster>) {
        Text id;
        std::shared_ptr<ParksSystem::ParkRevenueBooster> booster;
        Time expiration;
        if (auto it = json.find("id"); it != json.end()) FromJsonValue(*it, id);
        if (auto it = json.find("parkRevenueBooster"); it != json.end()) FromJsonValue(*it, booster);
        if (auto it = json.find("expirationDate"); it != json.end()) FromJsonValue(*it, expiration);
        return std::make_shared<R>(std::move(id), std::move(booster), expiration);
    } else {
        auto r = std::make_shared<R>();
        if constexpr (std::is_same_v<R, BuildingsData>) RecordFromJson<R, L::BuildingsDataLayout>(json, *r);
        else if constexpr (std::is_same_v<R, ModulesData>) RecordFromJson<R, L::ModulesDataLayout>(json, *r);
        else if constexpr (std::is_same_v<R, ObjectPosition>) RecordFromJson<R, L::ObjectPositionLayout>(json, *r);
        else if constexpr (std::is_same_v<R, TournamentCompetitor>) RecordFromJson<R, L::TournamentCompetitorLayout>(json, *r);
        else if constexpr (std::is_same_v<R, ParkFinishedData>) RecordFromJson<R, L::ParkFinishedDataLayout>(json, *r);
        else if constexpr (std::is_same_v<R, Mascot::MascotProgressionData>) RecordFromJson<R, L::MascotProgressionDataLayout>(json, *r);
        else if constexpr (std::is_same_v<R, Mascot::TrophyProgressionData>) RecordFromJson<R, L::TrophyProgressionDataLayout>(json, *r);
        else if constexpr (std::is_same_v<R, ParksSystem::ParkRevenueBooster>) RecordFromJson<R, L::ParkRevenueBoosterLayout>(json, *r);
        else if constexpr (std::is_same_v<R, BuildingsRow>) RecordFromJson<R, L::BuildingsRowLayout>(json, *r);
        else static_assert(sizeof(R) == 0, "no named form for this record");
        return r;
    }
}

// Recurses through optionals, pointers, lists and maps down to plain values. The type alone picks
// the branch, so each one has to write the form that FromJsonValue reads for the same type.
template <class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                  std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        // Widening to double is exact: 0.1f is written as about 0.100000001490116 and read back as
        // the same float.
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int32_t>(value));
    } else if constexpr (std::is_same_v<T, Time>) {
        return Json(TimeText(value));
    } else if constexpr (std::is_same_v<T, Duration>) {
        return Json(static_cast<double>(value.secondsValue));
    } else if constexpr (IsOptional<T>::value) {
        // Null marks an unset value, so an unset list and an empty one stay apart: null against
        // [].
        return value ? ToJsonValue(*value) : Json(nullptr);
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? NestedToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json a = Json::array();
        for (const auto& e : value) a.push_back(ToJsonValue(e));
        return a;
    } else if constexpr (IsOrderedMap<T>::value) {
        Json o = Json::object();
        for (const auto& [k, v] : value) o[KeyText(k)] = ToJsonValue(v);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this value");
    }
}

// Accepts only the JSON kind that matches the type, with no conversion from text or between
// numbers and booleans. The containers build their result aside and assign it at the end, so a
// throw part-way leaves out unchanged.
template <class T>
void FromJsonValue(const InJson& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) throw ValueError("expected a boolean");
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_enum_v<T>) {
        using N = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
        // A number with a decimal point is not an integer for the library, so 3.0 is refused.
        if (!json.is_number_integer()) throw ValueError("expected an integer");
        // The library keeps non-negative parsed integers as unsigned, so each sign is compared in
        // its own type; reading a huge unsigned value as int64_t first could turn it negative. For
        // an int32_t, 3000000000 is above 2147483647 and throws, and -5 goes through the signed
        // test. What passes fits the int64_t read below.
        if (json.is_number_unsigned() ? json.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<N>::max())
                                      : (json.get<int64_t>() < std::numeric_limits<N>::min() ||
                                         json.get<int64_t>() > std::numeric_limits<N>::max())) {
            throw ValueError("integer out of range");
        }
        out = static_cast<T>(json.get<int64_t>());
    } else if constexpr (std::is_same_v<T, float>) {
        if (!json.is_number()) throw ValueError("expected a number");
        out = json.get<float>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) throw ValueError("expected a text");
        out = json.get<std::string>();
    } else if constexpr (std::is_same_v<T, Time>) {
        if (!json.is_string()) throw ValueError("expected a date-time text");
        out = ParseTime(json.get<std::string>());
    } else if constexpr (std::is_same_v<T, Duration>) {
        // Null is taken as a default Duration rather than as an error.
        if (json.is_null()) {
            out = Duration();
            return;
        }
        if (!json.is_number()) throw ValueError("expected seconds");
        out = Duration(json.get<float>());
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type v{};
        FromJsonValue(json, v);
        out = std::move(v);
    } else if constexpr (IsSharedPtr<T>::value) {
        out = json.is_null() ? nullptr : NestedFromJson<std::remove_const_t<typename T::element_type>>(json);
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            out.clear();  // a plain list of a configuration row reads null as empty
            return;
        }
        if (!json.is_array()) throw ValueError("expected an array");
        T list;
        for (const auto& e : json) {
            typename T::value_type v{};
            // A null in a list of texts stays the empty text that v started as. For other element
            // types the null goes on: a pointer becomes null, a number throws.
            if (!e.is_null() || !std::is_same_v<typename T::value_type, std::string>) FromJsonValue(e, v);
            list.push_back(std::move(v));
        }
        out = std::move(list);
    } else if constexpr (IsOrderedMap<T>::value) {
        if (!json.is_object()) throw ValueError("expected an object");
        T map;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type v{};
            FromJsonValue(it.value(), v);
            // Two texts can name the same enumeration key, such as "1" and "01"; the later entry
            // then replaces the earlier one.
            map.insert_or_assign(ParseKey<typename T::key_type>(it.key()), std::move(v));
        }
        out = std::move(map);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this value");
    }
}

// ---- The value writer and reader of the named-value form ----

template <class T>
void WriteNamed(Json& info, const char* name, const T& value) {
    try {
        // The right side is worked out before info[name] creates the entry, so a value that throws
        // leaves no name behind. A warning is logged and the values after it are still written.
        info[name] = ToJsonValue(value);
    } catch (const std::exception& e) {
        BFTLogger::LogWarning(std::string("[ProgressData] Error serializing variable=") + name + ", exception=" + e.what());
    }
}

// Fills one field and catches whatever standard exception the reading throws, so one bad value
// doesn't stop the rest of the record from loading. An absent name takes the same path as an
// unreadable value.
template <class T>
void ReadNamed(const InJson& info, const char* name, T& field) {
    try {
        auto it = info.find(name);
        if (it == info.end()) throw ValueError(std::string("The given key '") + name + "' was not present in the dictionary.");
        FromJsonValue(*it, field);
    } catch (const std::exception& e) {
        BFTLogger::LogWarning(std::string("[ProgressData] Can't desiralize variable=") + name + ", exception=" + e.what());
        // The fallback is the type's empty value (0, false, null or unset), and it replaces a
        // default that the record's class may have given the field. Code that needs another
        // default has to set it after the read.
        field = T{};
    }
}

// Fills only an unset list, so entries already read stay.
template <class T>
void EnsureList(List<T>& list) {
    if (!list) list.emplace();
}

// The progress record's named values after the balances, in order.
template <class S, class V>
void ProgressNamedFields(S& p, V&& v) {
    // The same list serves both directions: GetObjectData passes a const record with WriteNamed,
    // FromNamedValues a writable one with ReadNamed. A name here is the key in saved data, so
    // changing one makes the stored value read as absent and fall back to empty. The JSON type
    // keeps insertion order, so this order is also the order of the output.
    v("likesForcedToShow", p.likesForcedToShow);
    v("tosAccepted", p.tosAccepted);
    v("canShowDragTutorial", p.canShowDragTutorial);
    v("dragTutorialShown", p.dragTutorialShown);
    v("offlineCollectCounter", p.offlineCollectCounter);
    v("completedTutorials", p.completedTutorials);
    v("lastBuildingUnlocked", p.lastBuildingUnlocked);
    v("upgradeMenuCloseCounter", p.upgradeMenuCloseCounter);
    v("laterRateMeCounter", p.laterRateMeCounter);
    v("rateMeDisabled", p.rateMeDisabled);
    v("notifications", p.notifications);
    v("gachaMandatoryPulls", p.gachaMandatoryPulls);
    v("gachaNextFreeDate", p.gachaNextFreeDate);
    v("gachaFreeThroughAds", p.gachaFreeThroughAds);
    v("openedGachaBoxes", p.openedGachaBoxes);
    v("unlockedEmotions", p.unlockedEmotions);
    v("currentParkId", p.currentParkId);
    v("parksData", p.parksData);
    v("parksFinished", p.parksFinished);
    v("buildingShards", p.buildingShards);
    v("collectedBuildingBoxes", p.collectedBuildingBoxes);
    v("notifiedBuildingsButtons", p.notifiedBuildingsButtons);
    v("firstFreeBuildings", p.firstFreeBuildings);
    v("rewardedBuildings", p.rewardedBuildings);
    v("unlockedBuildings", p.unlockedBuildings);
    v("buildersBuildingsBought", p.buildersBuildingsBought);
    v("notifiedMascots", p.notifiedMascots);
    v("mascotProgression", p.mascotProgression);
    v("totalFriendsReferred", p.totalFriendsReferred);
    v("totalRewardsClaimed", p.totalRewardsClaimed);
    v("trophiesProgression", p.trophiesProgression);
    v("trophiesProgressionValue", p.trophiesProgressionValue);
    v("notifiedTrophies", p.notifiedTrophies);
    v("reportTutorialArrowsCompleted", p.reportTutorialArrowsCompleted);
    v("currentTaskBoardRewardRoadId", p.currentTaskBoardRewardRoadId);
    v("nonLoopRoadsAlreadySelected", p.nonLoopRoadsAlreadySelected);
    v("currentTasksInSlots", p.currentTasksInSlots);
    v("currentTasksProgress", p.currentTasksProgress);
    v("currentTasksClaimed", p.currentTasksClaimed);
    v("journeyTasksAlreadyCompleted", p.journeyTasksAlreadyCompleted);
    v("taskBoardRewardRoadPoints", p.taskBoardRewardRoadPoints);
    v("currentTaskBoardRoadRewardsClaimed", p.currentTaskBoardRoadRewardsClaimed);
    v("currentTasksFinishDate", p.currentTasksFinishDate);
    v("vipStartingDate", p.vipStartingDate);
    v("dailyGemsValue", p.dailyGemsValue);
    v("vipEndingDate", p.vipEndingDate);
    v("buildingSpeed", p.buildingSpeed);
    v("parkGateId", p.parkGateId);
    v("vipPassPurchasedId", p.vipPassPurchasedId);
    v("purchaseOfferId", p.purchaseOfferId);
    v("vipDailyGemsCollectDate", p.vipDailyGemsCollectDate);
    v("evolvedShareCount", p.evolvedShareCount);
    v("evolvedShareDateTime", p.evolvedShareDateTime);
    v("gachaShareCount", p.gachaShareCount);
    v("gachaShareDateTime", p.gachaShareDateTime);
    v("offlineShareCount", p.offlineShareCount);
    v("offlineShareDateTime", p.offlineShareDateTime);
    v("investorCount", p.investorCount);
    v("investorDateTime", p.investorDateTime);
    v("rocketCount", p.rocketCount);
    v("rocketDateTime", p.rocketDateTime);
    v("rocketStopTime", p.rocketStopTime);
    v("sendResourcesReceivedIds", p.sendResourcesReceivedIds);
    v("currentTournamentId", p.currentTournamentId);
    v("tournamentCompetitors", p.tournamentCompetitors);
    v("tournamentRewardsToCollect", p.tournamentRewardsToCollect);
    v("tournamentStartingDate", p.tournamentStartingDate);
    v("timesUpdated", p.timesUpdated);
    v("tokensGained", p.tokensGained);
    v("tournamentRevenue", p.tournamentRevenue);
    v("tournamentTrophyToCollect", p.tournamentTrophyToCollect);
    v("isTournamentStarted", p.isTournamentStarted);
    v("parkAvailableToBuySignShowed", p.parkAvailableToBuySignShowed);
    v("parkFirstFull", p.parkFirstFull);
    v("passToken", p.passToken);
    v("passLevel", p.passLevel);
    v("passNormalRewardLevel", p.passNormalRewardLevel);
    v("passSuperRewardLevel", p.passSuperRewardLevel);
    v("passStartTime", p.passStartTime);
    v("passTimeDuration", p.passTimeDuration);
    v("currentPassNormalRewardsClaimed", p.currentPassNormalRewardsClaimed);
    v("pass_super_purchased", p.pass_super_purchased);
    v("currentPassSuperRewardsClaimed", p.currentPassSuperRewardsClaimed);
    v("passFinish", p.passFinish);
    v("firstEnterWorld", p.firstEnterWorld);
    v("firstEnterPass", p.firstEnterPass);
    v("firstBuyPassDefer", p.firstBuyPassDefer);
    v("currentMacotsAchievementRoadRewardsClaimed", p.currentMacotsAchievementRoadRewardsClaimed);
    v("currentBuildingsAchievementRoadRewardsClaimed", p.currentBuildingsAchievementRoadRewardsClaimed);
    v("currentTrophiesAchievementRoadRewardsClaimed", p.currentTrophiesAchievementRoadRewardsClaimed);
}

// The park record's named values: every stored field up to buildingIDCounter.
constexpr uint32_t kLastParkNamedKey = 70;

}  // namespace

// ---- ProgressData ----

void ProgressData::GetObjectData(nlohmann::ordered_json& info) const {
    // A fresh JSON value is null and becomes an object here; an existing object keeps its other
    // names.
    if (!info.is_object()) info = Json::object();
    WriteNamed(info, "currencies", currencies);
    ObscuredCurrenciesData block;
    block.obscuredCurrencies = obscuredCurrencies;
    const auto balances = block.ToJson();
    // The two balance entries go straight into info, not under a name of their own, because
    // FromNamedValues hands the whole info to ObscuredCurrenciesData::FromJson.
    info["obscuredCurrencyKeys"] = balances["obscuredCurrencyKeys"];
    info["obscuredCurrenciesValues"] = balances["obscuredCurrenciesValues"];
    ProgressNamedFields(*this, [&](const char* name, const auto& field) { WriteNamed(info, name, field); });
}

// Reads the plain fields, then the balances, then replaces unset lists with empty ones, and raises
// the star balance last, since GetAllStar is asked of the filled record.
ProgressData ProgressData::FromNamedValues(const nlohmann::ordered_json& info) {
    ProgressData p;
    ReadNamed(info, "currencies", p.currencies);
    ProgressNamedFields(p, [&](const char* name, auto& field) { ReadNamed(info, name, field); });

    const auto block = ObscuredCurrenciesData::FromJson(info);
    p.obscuredCurrencies = block.obscuredCurrencies;

    // ReadNamed leaves a list unset when its name is missing, null or unreadable; after these
    // calls each list named here is present, if only empty.
    EnsureList(p.completedTutorials);
    EnsureList(p.gachaFreeThroughAds);
    EnsureList(p.openedGachaBoxes);
    EnsureList(p.unlockedEmotions);
    EnsureList(p.parksFinished);
    EnsureList(p.notifiedBuildingsButtons);
    EnsureList(p.firstFreeBuildings);
    EnsureList(p.rewardedBuildings);
    EnsureList(p.unlockedBuildings);
    EnsureList(p.notifiedMascots);
    EnsureList(p.collectedBuildingBoxes);
    EnsureList(p.notifiedTrophies);
    EnsureList(p.nonLoopRoadsAlreadySelected);
    EnsureList(p.journeyTasksAlreadyCompleted);
    EnsureList(p.currentTaskBoardRoadRewardsClaimed);
    EnsureList(p.sendResourcesReceivedIds);
    EnsureList(p.tournamentCompetitors);
    EnsureList(p.tournamentRewardsToCollect);
    EnsureList(p.currentPassNormalRewardsClaimed);
    EnsureList(p.currentPassSuperRewardsClaimed);
    EnsureList(p.currentMacotsAchievementRoadRewardsClaimed);
    EnsureList(p.currentBuildingsAchievementRoadRewardsClaimed);
    EnsureList(p.currentTrophiesAchievementRoadRewardsClaimed);

    // The star balance is at least the star total of what the player owns.
    const int32_t stars = p.GetAllStar();
    auto* star = p.obscuredCurrencies->TryGet(Currencies::Currency::Star);
    // A missing balance is set to the total and a lower one is raised: 12 stored against 15 owned
    // gives 15, while 20 stored stays 20.
    if (!star || *star < stars) p.obscuredCurrencies->insert_or_assign(Currencies::Currency::Star, stars);
    return p;
}

// ---- ParkData ----

void ParkData::GetObjectData(nlohmann::ordered_json& info) const {
    if (!info.is_object()) info = Json::object();
    Layouts::ParkDataLayout{}(*this, [&](uint32_t key, const char* name, const auto& field) {
        if (key <= kLastParkNamedKey) WriteNamed(info, name, field);
    });
}

ParkData ParkData::FromNamedValues(const nlohmann::ordered_json& info) {
    ParkData park;
    Layouts::ParkDataLayout{}(park, [&](uint32_t key, const char* name, auto& field) {
        // The limit has to equal the one in GetObjectData. Without it, the fields that were never
        // written would each log a warning and be emptied; with it they keep the values ParkData
        // started with.
        if (key <= kLastParkNamedKey) ReadNamed(info, name, field);
    });
    EnsureList(park.predefinedStashedBuildings);
    EnsureList(park.attractionBuildings);
    EnsureList(park.decorationBuildings);
    EnsureList(park.gainedCinemaRewards);
    EnsureList(park.unlockedAreas);
    EnsureList(park.tokenBoostersBought);
    EnsureList(park.listGoalsToClaim);
    EnsureList(park.parkRevenueBoosters);
    EnsureList(park.bigShowsStarted);
    EnsureList(park.enabledShow);
    EnsureList(park.goldenVaultsPurchasesIdsAlreadyBought);
    EnsureList(park.addStarBuilds);
    // Set after the read, so the multiplier starts at 1 whatever the named values held.
    park.tokensBoosterMultiplier = 1.0f;
    return park;
}

// ---- OffersData ----

void OffersData::GetObjectData(nlohmann::ordered_json& info) const {
    if (!info.is_object()) info = Json::object();
    Layouts::OffersDataLayout{}(*this, [&](uint32_t, const char* name, const auto& field) { WriteNamed(info, name, field); });
}

OffersData OffersData::FromNamedValues(const nlohmann::ordered_json& info) {
    OffersData offers;
    Layouts::OffersDataLayout{}(offers, [&](uint32_t, const char* name, auto& field) { ReadNamed(info, name, field); });
    EnsureList(offers.liveOffersRemovedList);
    EnsureList(offers.liveOffersActivated);
    EnsureList(offers.liveOffersExpired);
    return offers;
}

// ---- PurchaseData ----

void PurchaseData::GetObjectData(nlohmann::ordered_json& info) const {
    if (!info.is_object()) info = Json::object();
    WriteNamed(info, "purchases", purchases);
    WriteNamed(info, "consumablePurchases", consumablePurchases);
    WriteNamed(info, "deliveredOrders", deliveredOrders);
    Json table = Json::object();
    // Written with the keys as decimal numbers, the form that ParseKey expects when
    // FromNamedValues reads the table as a map.
    for (const auto& [member, name] : lookupTable) table[std::to_string(static_cast<int32_t>(member))] = name;
    info["lookupTable"] = std::move(table);
}

PurchaseData PurchaseData::FromNamedValues(const nlohmann::ordered_json& info) {
    PurchaseData purchases;
    ReadNamed(info, "purchases", purchases.purchases);
    ReadNamed(info, "consumablePurchases", purchases.consumablePurchases);
    ReadNamed(info, "deliveredOrders", purchases.deliveredOrders);
    // Read into an optional, so that a null table is accepted, and aside from the record, so that
    // a failed read does not empty purchases.lookupTable.
    std::optional<OrderedMap<Shops::Purchase, std::string>> table;
    ReadNamed(info, "lookupTable", table);
    // The entries are laid over those the record already has: equal keys are replaced, others
    // stay.
    if (table)
        for (const auto& [member, name] : *table) purchases.lookupTable[member] = name;
    EnsureList(purchases.purchases);
    EnsureList(purchases.consumablePurchases);
    EnsureList(purchases.deliveredOrders);
    return purchases;
}

}  // namespace Bustlefield::Progress
