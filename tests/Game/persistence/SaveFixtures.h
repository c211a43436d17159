/*
 * Builds test data whose expected values can be worked out from the layout keys. FullPlayer runs
 * the player layout over a new record and passes each visited field to Filler, whose overloads
 * choose a value by field type. Containers and nested records lead back through Make and
 * MakeRecord, which runs the layout of the nested type, until plain values are reached. The two
 * fakes answer from public containers that a test fills before it hands over their address.
 */
#pragma once
// Shared fixtures of the save tests: a fixed game clock, a small
// configuration and buildings catalogue, and a player record with every
// stored field set to a value of its own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/persistence/FixedServerClock.h"
#include "Game/persistence/ParkCatalogue.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SaveLayouts.h"

namespace SaveTest {

using namespace Bustlefield::Progress;
using Bustlefield::Progress::Data::PlayerData;

// Dereferences the result without checking it, so callers must pass a date that exists in the
// calendar.
inline Engine::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *Engine::DateTime::FromCalendar(y, mo, d, h, mi, s);
}

class FakeConfig : public IProgressConfig {
public:
    std::vector<BuildingsRow> rows;
    const std::vector<BuildingsRow>& BuildingsRows() const override { return rows; }

    // Returns the stored row so that a test can set further fields on it. The reference is good
    // only until the next Add, because a growing vector may move its rows.
    BuildingsRow& Add(const std::string& id, Bustlefield::ParkBuildings::BuildingCategory category, int64_t unlockCost = 0,
                      std::vector<std::string> modules = {}) {
        BuildingsRow row;
        row.id = id;
        row.category = category;
        row.unlockCost = unlockCost;
        row.modules = std::move(modules);
        rows.push_back(row);
        return rows.back();
    }
};

class FakeCatalogue : public IParkBuildingsCatalogue {
public:
    std::map<std::string, std::set<std::string>> parks;
    std::map<std::string, CatalogueModule> modules;
    std::map<std::string, std::string> decorationTemplates;  // template name -> building id

    bool ParkHasBuilding(const std::string& parkId, const std::string& buildingId) const override {
        // Uses at, so asking about a park that was never entered throws std::out_of_range instead
        // of answering false. Give a park without buildings an empty set, as the park tests do for
        // "winter".
        return parks.at(parkId).count(buildingId) > 0;
    }
    std::shared_ptr<const CatalogueModule> GetModule(const std::string& moduleId) const override {
        auto it = modules.find(moduleId);
        // Hands out a fresh copy on each call. Changing the modules map later does not affect
        // pointers given out before, and an unknown id gives null.
        return it == modules.end() ? nullptr : std::make_shared<CatalogueModule>(it->second);
    }
    std::optional<std::string> GetDecorationBuildingId(const std::string& templateName) const override {
        auto it = decorationTemplates.find(templateName);
        if (it == decorationTemplates.end()) return std::nullopt;
        return it->second;
    }
};

// Sets every keyed field of a record (and of the records inside it) to a
// value derived from its key, so that every field of the layout is written
// with content of its kind.
struct Filler {
    int depth = 0;

    // Key 51 gives 1000 + 357 = 1357. Neighbouring keys differ, so two swapped fields show up in a
    // comparison.
    void operator()(uint32_t key, int32_t& f) const { f = 1000 + static_cast<int32_t>(key) * 7; }
    // Five billion does not fit 32 bits, so a field cut down to an int32 on the way would lose its
    // value. Key 7 gives 5000000007.
    void operator()(uint32_t key, int64_t& f) const { f = 5000000000LL + key; }
    // A quarter is exact in binary, so tests can compare with ==: key 51 gives exactly 51.25.
    void operator()(uint32_t key, float& f) const { f = static_cast<float>(key) + 0.25f; }
    void operator()(uint32_t, bool& f) const { f = true; }
    void operator()(uint32_t key, std::string& f) const { f = "t" + std::to_string(key); }
    void operator()(uint32_t key, Text& f) const { f = "t" + std::to_string(key); }
    void operator()(uint32_t key, Engine::DateTime& f) const {
        // All three stored forms of a time: before 1970, whole seconds, and
        // with a fraction of a second.
        const int64_t day = Engine::TimeSpan::TicksPerDay;
        // Key 3 gives three days and five ticks after tick zero, key 4 exactly four days after the
        // Unix epoch, and key 5 five days after it plus 1234567 ticks.
        if (key % 3 == 0) f = Engine::DateTime(static_cast<int64_t>(key) * day + 5);
        else if (key % 3 == 1) f = Engine::DateTime(Engine::DateTime::UnixEpochTicks + static_cast<int64_t>(key) * day);
        else f = Engine::DateTime(Engine::DateTime::UnixEpochTicks + static_cast<int64_t>(key) * day + 1234567);
    }
    void operator()(uint32_t key, VModules::GameConfiguration::SpecialTypes::Duration& f) const { f.secondsValue = key + 0.5f; }
    template <class E>
        requires std::is_enum_v<E>
    void operator()(uint32_t key, E& f) const {
        // Stays within 1 to 5, so an enumeration field is never written as 0: key 4 gives 5 and
        // key 5 gives 1.
        f = static_cast<E>(key % 5 + 1);
    }
    template <class T>
    void operator()(uint32_t key, std::optional<T>& f) const {
        // The inner value is filled by the overload for its own type under the same key, and the
        // optional always ends up holding something.
        T value{};
        (*this)(key, value);
        f = std::move(value);
    }
    template <class T>
    void operator()(uint32_t key, std::vector<T>& f) const {
        // Drops whatever the constructor put there, so the size is exactly two. A list of strings
        // at key 9 becomes "t9", "t10".
        f.clear();
        for (uint32_t i = 0; i < 2; ++i) {
            T e = Make<T>(key + i);
            f.push_back(std::move(e));
        }
    }
    template <class V>
    void operator()(uint32_t key, OrderedMap<std::string, V>& f) const {
        f.clear();
        // Keys out of alphabetical order: the order must survive.
        f.insert_or_assign("k" + std::to_string(key) + "b", Make<V>(key));
        // Key 18 gives "k18b" first and "k18a" second. A container that sorts its keys would swap
        // them and change the saved bytes.
        f.insert_or_assign("k" + std::to_string(key) + "a", Make<V>(key + 1));
    }
    template <class R>
    void operator()(uint32_t key, std::shared_ptr<R>& f) const {
        // A field may point to a const record. The const is removed so the record can be filled
        // first, and the pointer then converts back on assignment.
        f = MakeRecord<std::remove_const_t<R>>(key);
    }

    template <class T>
    T Make(uint32_t key) const {
        // Shared pointers are recognised by their element_type and need a new record. Anything
        // else is value-initialised and goes through the overloads above.
        if constexpr (requires { typename T::element_type; }) {
            return MakeRecord<std::remove_const_t<typename T::element_type>>(key);
        } else {
            T value{};
            (*this)(key, value);
            return value;
        }
    }

    // Only declared here, because its definition needs FillWith, which in turn creates a Filler
    // and so needs the complete type.
    template <class R>
    std::shared_ptr<R> MakeRecord(uint32_t key) const;
};

// Runs a record's layout, which calls the lambda with key, name and field. The key under which the
// record itself is stored is not passed in, so two records of one type get the same content,
// whatever their place in the save.
template <class R, class Layout>
std::shared_ptr<R> FillWith(const Filler& filler) {
    auto r = std::make_shared<R>();
    Filler inner{filler.depth + 1};
    Layout{}(*r, [&](uint32_t key, const char*, auto& field) { inner(key, field); });
    return r;
}

template <class R>
std::shared_ptr<R> Filler::MakeRecord(uint32_t key) const {
    namespace L = Bustlefield::Progress::Layouts;
    using namespace Bustlefield;
    // Picks the layout at compile time. A new record type that appears in a stored field needs a
    // branch here, or the build stops at the static_assert at the end.
    if constexpr (std::is_same_v<R, ProgressData>) return FillWith<R, L::ProgressDataLayout>(*this);
    else if constexpr (std::is_same_v<R, ParkData>) return FillWith<R, L::ParkDataLayout>(*this);
    else if constexpr (std::is_same_v<R, ParkFinishedData>) return FillWith<R, L::ParkFinishedDataLayout>(*this);
    else if constexpr (std::is_same_v<R, AdsData>) return FillWith<R, L::AdsDataLayout>(*this);
    else if constexpr (std::is_same_v<R, PurchaseData>) return FillWith<R, L::PurchaseDataLayout>(*this);
    else if constexpr (std::is_same_v<R, OffersData>) return FillWith<R, L::OffersDataLayout>(*this);
    else if constexpr (std::is_same_v<R, BuildingsData>) return FillWith<R, L::BuildingsDataLayout>(*this);
    else if constexpr (std::is_same_v<R, ModulesData>) return FillWith<R, L::ModulesDataLayout>(*this);
    else if constexpr (std::is_same_v<R, ObjectPosition>) return FillWith<R, L::ObjectPositionLayout>(*this);
    else if constexpr (std::is_same_v<R, TournamentCompetitor>) return FillWith<R, L::TournamentCompetitorLayout>(*this);
    else if constexpr (std::is_same_v<R, Mascot::MascotProgressionData>) return FillWith<R, L::MascotProgressionDataLayout>(*this);
    else if constexpr (std::is_same_v<R, Mascot::TrophyProgressionData>) return FillWith<R, L::TrophyProgressionDataLayout>(*this);
    else if constexpr (std::is_same_v<R, ParksSystem::ParkRevenueBooster>) return FillWith<R, L::ParkRevenueBoosterLayout>(*this);
    else if constexpr (std::is_same_v<R, BuildingsRow>) return FillWith<R, L::BuildingsRowLayout>(*this);
    else if constexpr (std::is_same_v<R, ParksSystem::ParkGoal>) {
        // Filled through its constructor instead of a layout: key 4 gives 4 tokens and the rewards
        // "r4" and "r2".
        return std::make_shared<R>(static_cast<int32_t>(key), std::vector<std::string>{"r" + std::to_string(key), "r2"});
    } else if constexpr (std::is_same_v<R, ParksSystem::ExpirationParkRevenueBooster>) {
        return std::make_shared<R>("boost_" + std::to_string(key), MakeRecord<ParksSystem::ParkRevenueBooster>(key),
                                   Engine::DateTime(Engine::DateTime::UnixEpochTicks + key * 777));
    } else {
        // The condition depends on R, so it fails only when this branch is really instantiated for
        // some type, not whenever the header is included.
        static_assert(sizeof(R) == 0, "no layout for this record");
    }
}

// A player record in which every stored field holds a value.
inline std::shared_ptr<PlayerData> FullPlayer() {
    Filler filler;
    auto player = std::make_shared<PlayerData>();
    // Fields that the layout does not visit keep their constructor values, so a test cannot expect
    // filled content in them.
    Bustlefield::Progress::Layouts::PlayerDataLayout{}(*player, [&](uint32_t key, const char*, auto& field) { filler(key, field); });
    return player;
}

}  // namespace SaveTest
