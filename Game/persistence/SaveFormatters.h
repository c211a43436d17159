#pragma once
// The MessagePack form of the save records: positional arrays in which
// element i holds the field with key i, nil for a missing text, list, map or
// record and for a key without field. Readers start from the record's
// parameterless constructor, read the keys the stored array has and skip
// whole any element they do not know; a key of the wrong kind, or input that
// ends inside a value, fails the whole read with MessagePackError.
//
// One formatter per save type (PlayerDataFormatter, ProgressDataFormatter,
// ...), each with Serialize(writer, value) and Deserialize(reader); the
// MessagePackFormatter specialisations route the generic list, map and
// pointer formatters to them.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Serialization/MessagePackFormatter.h"
#include "Game/persistence/ExpirationParkRevenueBooster.h"
#include "Game/types/ParkGoal.h"
#include "Game/persistence/ParkRevenueBooster.h"
#include "Game/persistence/PlayerData.h"
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

namespace MP = Engine::Serialization;
using Data::PlayerData;
using VModules::GameConfiguration::SpecialTypes::Duration;

#define BF_DECLARE_SAVE_FORMATTER(Type, Name)                                \
    struct Name {                                                            \
        static void Serialize(MP::MessagePackWriter& writer, const Type& value); \
        static Type Deserialize(MP::MessagePackReader& reader);             \
    };

// Record formatters that can also fill a record made by its constructor
// (the caller's storage), which saves copying large records.
#define BF_DECLARE_SAVE_RECORD_FORMATTER(Type, Name)                          \
    struct Name {                                                            \
        static void Serialize(MP::MessagePackWriter& writer, const Type& value); \
        static Type Deserialize(MP::MessagePackReader& reader);             \
        static void DeserializeInto(MP::MessagePackReader& reader, Type& value); \
    };

BF_DECLARE_SAVE_RECORD_FORMATTER(PlayerData, PlayerDataFormatter)
BF_DECLARE_SAVE_RECORD_FORMATTER(ProgressData, ProgressDataFormatter)
BF_DECLARE_SAVE_RECORD_FORMATTER(ParkData, ParkDataFormatter)
BF_DECLARE_SAVE_FORMATTER(ParkFinishedData, ParkFinishedDataFormatter)
BF_DECLARE_SAVE_FORMATTER(AdsData, AdsDataFormatter)
BF_DECLARE_SAVE_RECORD_FORMATTER(PurchaseData, PurchaseDataFormatter)
BF_DECLARE_SAVE_RECORD_FORMATTER(OffersData, OffersDataFormatter)
BF_DECLARE_SAVE_RECORD_FORMATTER(BuildingsData, BuildingsDataFormatter)
BF_DECLARE_SAVE_FORMATTER(ModulesData, ModulesDataFormatter)
BF_DECLARE_SAVE_FORMATTER(ObjectPosition, ObjectPositionFormatter)
BF_DECLARE_SAVE_FORMATTER(TournamentCompetitor, TournamentCompetitorFormatter)
BF_DECLARE_SAVE_FORMATTER(Mascot::MascotProgressionData, MascotProgressionDataFormatter)
BF_DECLARE_SAVE_FORMATTER(Mascot::TrophyProgressionData, TrophyProgressionDataFormatter)
BF_DECLARE_SAVE_FORMATTER(ParksSystem::ParkGoal, ParkGoalFormatter)
BF_DECLARE_SAVE_FORMATTER(ParksSystem::ParkRevenueBooster, ParkRevenueBoosterFormatter)
BF_DECLARE_SAVE_FORMATTER(ParksSystem::ExpirationParkRevenueBooster, ExpirationParkRevenueBoosterFormatter)
BF_DECLARE_SAVE_FORMATTER(Duration, DurationFormatter)
BF_DECLARE_SAVE_FORMATTER(BuildingsRow, BuildingsFormatter)
#undef BF_DECLARE_SAVE_FORMATTER
#undef BF_DECLARE_SAVE_RECORD_FORMATTER

// The time extension from the date-time's raw ticks (no zone conversion).
struct DateTimeFormatter {
    static void Serialize(MP::MessagePackWriter& writer, const Time& value) { writer.WriteTimestampTicks(value.Ticks()); }
    static Time Deserialize(MP::MessagePackReader& reader) { return Time(reader.ReadTimestampTicks()); }
};

// The union formatter of the abstract base of the player and settings
// records. Every real value is written as nil (its run-time type is never the
// base itself); reading gives a missing value, or fails with the union error
// for an array whose length is not 2.
struct VersionedDataFormatter {
    static void Serialize(MP::MessagePackWriter& writer, const Data::VersionedData* value);
    static std::shared_ptr<Data::VersionedData> Deserialize(MP::MessagePackReader& reader);
};

// The whole save: the player record in MessagePack inside the LZ4 block-array
// container (payloads under 64 bytes stay plain); null is written as nil.
std::vector<uint8_t> SerializePlayerData(const std::shared_ptr<PlayerData>& player);
// Reads the container or plain MessagePack; nil gives null. Throws
// MessagePackError for damaged input.
std::shared_ptr<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes);
// The same without throwing: the error text goes to `error`.
std::optional<std::shared_ptr<PlayerData>> TryDeserializePlayerData(std::span<const uint8_t> bytes, std::string* error = nullptr);

// The plain MessagePack of the player record (no container).
std::vector<uint8_t> SerializePlayerDataPlain(const std::shared_ptr<PlayerData>& player);
// The same, appended to a writer (one kept between saves packs into the same memory).
void SerializePlayerDataPlainInto(MP::MessagePackWriter& writer, const std::shared_ptr<PlayerData>& player);

}  // namespace Bustlefield::Progress

namespace Engine::Serialization {

#define BF_ROUTE_SAVE_FORMATTER(Type, Name) \
    template <>                             \
    struct MessagePackFormatter<Type> : Name {};

BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::PlayerData, Bustlefield::Progress::PlayerDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::ProgressData, Bustlefield::Progress::ProgressDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::ParkData, Bustlefield::Progress::ParkDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::ParkFinishedData, Bustlefield::Progress::ParkFinishedDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::AdsData, Bustlefield::Progress::AdsDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::PurchaseData, Bustlefield::Progress::PurchaseDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::OffersData, Bustlefield::Progress::OffersDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::BuildingsData, Bustlefield::Progress::BuildingsDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::ModulesData, Bustlefield::Progress::ModulesDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::ObjectPosition, Bustlefield::Progress::ObjectPositionFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::TournamentCompetitor, Bustlefield::Progress::TournamentCompetitorFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Mascot::MascotProgressionData, Bustlefield::Progress::MascotProgressionDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Mascot::TrophyProgressionData, Bustlefield::Progress::TrophyProgressionDataFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::ParksSystem::ParkGoal, Bustlefield::Progress::ParkGoalFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::ParksSystem::ParkRevenueBooster, Bustlefield::Progress::ParkRevenueBoosterFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::ParksSystem::ExpirationParkRevenueBooster,
                        Bustlefield::Progress::ExpirationParkRevenueBoosterFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::Duration, Bustlefield::Progress::DurationFormatter)
BF_ROUTE_SAVE_FORMATTER(Bustlefield::Progress::BuildingsRow, Bustlefield::Progress::BuildingsFormatter)
BF_ROUTE_SAVE_FORMATTER(Engine::DateTime, Bustlefield::Progress::DateTimeFormatter)
#undef BF_ROUTE_SAVE_FORMATTER

// The save's maps: string keys in the map's order.
template <class V>
struct MessagePackFormatter<Bustlefield::Progress::OrderedMap<std::string, V>> {
    using Map = Bustlefield::Progress::OrderedMap<std::string, V>;
    static void Serialize(MessagePackWriter& w, const Map& map) {
        w.WriteMapHeader(static_cast<uint32_t>(map.size()));
        for (const auto& [key, value] : map) {
            w.WriteString(key);
            MessagePackFormatter<V>::Serialize(w, value);
        }
    }
    static Map Deserialize(MessagePackReader& r) {
        const uint32_t n = r.ReadMapHeader();
        Map map;
        for (uint32_t i = 0; i < n; ++i) {
            if (r.PeekType() != MessagePackType::String) r.Fail("expected a string map key");
            std::string key = r.ReadString();
            V value = MessagePackFormatter<V>::Deserialize(r);
            map.insert_or_assign(key, std::move(value));
        }
        return map;
    }
};

}  // namespace Engine::Serialization
