#include "Game/persistence/SaveFormatters.h"

#include <type_traits>

#include "Engine/Serialization/Lz4BlockArray.h"
#include "Game/persistence/SaveLayouts.h"

namespace Bustlefield::Progress {

namespace {

using MP::MessagePackReader;
using MP::MessagePackWriter;
using namespace Layouts;

// Writes a record as its positional array: `visit` calls the callback with
// (key, name, field) in ascending key order; keys without a field are nil.
template <class T, class VisitFn>
void WriteRecord(MessagePackWriter& w, const T& record, uint32_t length, VisitFn visit) {
    w.WriteArrayHeader(length);
    uint32_t next = 0;
    visit(record, [&](uint32_t key, const char*, const auto& field) {
        while (next < key) {
            w.WriteNil();
            ++next;
        }
        MP::Serialize(w, field);
        ++next;
    });
    while (next < length) {
        w.WriteNil();
        ++next;
    }
}

// Reads the stored array into a record made by its constructor: every key the
// array holds is read into its field, every other element (a nil slot, a key
// beyond the layout) is skipped whole; keys a short array lacks keep their
// constructor values.
template <class T, class VisitFn>
void ReadRecordInto(MessagePackReader& r, T& record, VisitFn visit) {
    const uint32_t n = r.ReadArrayHeader();
    uint32_t next = 0;
    visit(record, [&](uint32_t key, const char*, auto& field) {
        while (next < key && next < n) {
            r.Skip();
            ++next;
        }
        if (next == key && key < n) {
            MP::DeserializeInto(r, field);
            ++next;
        }
    });
    while (next < n) {
        r.Skip();
        ++next;
    }
}

template <class T, class VisitFn>
T ReadRecord(MessagePackReader& r, VisitFn visit) {
    T record;
    ReadRecordInto(r, record, visit);
    return record;
}

template <class T, class Layout>
void WriteWith(MessagePackWriter& w, const T& value) {
    WriteRecord(w, value, Layout::Length, Layout{});
}

template <class T, class Layout>
T ReadWith(MessagePackReader& r) {
    return ReadRecord<T>(r, Layout{});
}

// A row field that the row keeps as a plain value: nil reads as empty.
template <class F>
void ReadRowField(MessagePackReader& r, F& field) {
    if (r.TryReadNil()) {
        field = F{};
        return;
    }
    MP::DeserializeInto(r, field);
}

}  // namespace

// Writers are flattened: each field otherwise costs a call of its own, which
// for a save of ten thousand small values was a third of the packing.
#define BF_DEFINE_LAYOUT_FORMATTER(Type, Name, Layout)                                              \
    [[gnu::flatten]] void Name::Serialize(MessagePackWriter& w, const Type& value) { WriteWith<Type, Layout>(w, value); } \
    Type Name::Deserialize(MessagePackReader& r) { return ReadWith<Type, Layout>(r); }

BF_DEFINE_LAYOUT_FORMATTER(ParkFinishedData, ParkFinishedDataFormatter, ParkFinishedDataLayout)
BF_DEFINE_LAYOUT_FORMATTER(AdsData, AdsDataFormatter, AdsDataLayout)
BF_DEFINE_LAYOUT_FORMATTER(ModulesData, ModulesDataFormatter, ModulesDataLayout)
BF_DEFINE_LAYOUT_FORMATTER(ObjectPosition, ObjectPositionFormatter, ObjectPositionLayout)
BF_DEFINE_LAYOUT_FORMATTER(TournamentCompetitor, TournamentCompetitorFormatter, TournamentCompetitorLayout)
BF_DEFINE_LAYOUT_FORMATTER(Mascot::MascotProgressionData, MascotProgressionDataFormatter, MascotProgressionDataLayout)
BF_DEFINE_LAYOUT_FORMATTER(Mascot::TrophyProgressionData, TrophyProgressionDataFormatter, TrophyProgressionDataLayout)
BF_DEFINE_LAYOUT_FORMATTER(ParksSystem::ParkRevenueBooster, ParkRevenueBoosterFormatter, ParkRevenueBoosterLayout)
#undef BF_DEFINE_LAYOUT_FORMATTER

#define BF_DEFINE_RECORD_FORMATTER(Type, Name, Layout)                                            \
    [[gnu::flatten]] void Name::Serialize(MessagePackWriter& w, const Type& value) { WriteWith<Type, Layout>(w, value); } \
    void Name::DeserializeInto(MessagePackReader& r, Type& value) { ReadRecordInto(r, value, Layout{}); } \
    Type Name::Deserialize(MessagePackReader& r) {                                                  \
        Type value;                                                                                 \
        DeserializeInto(r, value);                                                                  \
        return value;                                                                               \
    }

BF_DEFINE_RECORD_FORMATTER(PlayerData, PlayerDataFormatter, PlayerDataLayout)
BF_DEFINE_RECORD_FORMATTER(ProgressData, ProgressDataFormatter, ProgressDataLayout)
BF_DEFINE_RECORD_FORMATTER(BuildingsData, BuildingsDataFormatter, BuildingsDataLayout)
BF_DEFINE_RECORD_FORMATTER(OffersData, OffersDataFormatter, OffersDataLayout)
BF_DEFINE_RECORD_FORMATTER(PurchaseData, PurchaseDataFormatter, PurchaseDataLayout)
#undef BF_DEFINE_RECORD_FORMATTER

// A park's kept configuration rows are the bulk of its bytes and do not change
// between saves (a changed row is a new row): each row's bytes are written once
// and copied from then on while the same row stands at the same place.
namespace {
using RowList = List<std::shared_ptr<const BuildingsRow>>;

template <class Written>
void WriteKeptRows(MessagePackWriter& w, const RowList& rows, std::vector<Written>& written) {
    if (!rows) {
        w.WriteNil();
        written.clear();
        return;
    }
    w.WriteArrayHeader(static_cast<uint32_t>(rows->size()));
    written.resize(rows->size());  // drops (and lets go of) the entries of rows gone from the end
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        auto& entry = written[i];
        if (!row) {
            w.WriteNil();
            entry = {};
            continue;
        }
        if (entry.row != row) {
            const size_t from = w.Size();
            BuildingsFormatter::Serialize(w, *row);
            const auto bytes = w.View().subspan(from);
            entry.bytes.assign(bytes.begin(), bytes.end());
            entry.row = row;
            continue;
        }
        w.WriteRaw(entry.bytes);
    }
}
}  // namespace

[[gnu::flatten]] void ParkDataFormatter::Serialize(MessagePackWriter& w, const ParkData& park) {
    w.WriteArrayHeader(ParkDataLayout::Length);
    uint32_t next = 0;
    ParkDataLayout{}(park, [&](uint32_t key, const char*, const auto& field) {
        while (next < key) {
            w.WriteNil();
            ++next;
        }
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, RowList>) {
            WriteKeptRows(w, field, &field == &park.attractionBuildings ? park.m_writtenAttractionRows
                                                                         : park.m_writtenDecorationRows);
        } else {
            MP::Serialize(w, field);
        }
        ++next;
    });
    while (next < ParkDataLayout::Length) {
        w.WriteNil();
        ++next;
    }
}
void ParkDataFormatter::DeserializeInto(MessagePackReader& r, ParkData& value) { ReadRecordInto(r, value, ParkDataLayout{}); }
ParkData ParkDataFormatter::Deserialize(MessagePackReader& r) {
    ParkData value;
    DeserializeInto(r, value);
    return value;
}

// ---- Records built from their stored values ----

[[gnu::flatten]] void ParkGoalFormatter::Serialize(MessagePackWriter& w, const ParksSystem::ParkGoal& goal) {
    w.WriteArrayHeader(2);
    MP::Serialize(w, goal.tokens);
    MP::Serialize(w, goal.rewards);
}

ParksSystem::ParkGoal ParkGoalFormatter::Deserialize(MessagePackReader& r) {
    struct Locals {
        int32_t tokens = 0;
        List<std::string> rewards;
    } locals;
    ReadRecordInto(r, locals, [](auto& l, auto&& v) {
        v(0, "tokens", l.tokens);
        v(1, "rewards", l.rewards);
    });
    return ParksSystem::ParkGoal(locals.tokens, std::move(locals.rewards));
}

[[gnu::flatten]] void ExpirationParkRevenueBoosterFormatter::Serialize(MessagePackWriter& w, const ParksSystem::ExpirationParkRevenueBooster& b) {
    w.WriteArrayHeader(3);
    MP::Serialize(w, b.id);
    MP::Serialize(w, b.parkRevenueBooster);
    MP::Serialize(w, b.expirationDate);
}

ParksSystem::ExpirationParkRevenueBooster ExpirationParkRevenueBoosterFormatter::Deserialize(MessagePackReader& r) {
    struct Locals {
        Text id;
        std::shared_ptr<ParksSystem::ParkRevenueBooster> booster;
        Time expiration;
    } locals;
    ReadRecordInto(r, locals, [](auto& l, auto&& v) {
        v(0, "id", l.id);
        v(1, "booster", l.booster);
        v(2, "expiration", l.expiration);
    });
    return ParksSystem::ExpirationParkRevenueBooster(std::move(locals.id), std::move(locals.booster), locals.expiration);
}

[[gnu::flatten]] void DurationFormatter::Serialize(MessagePackWriter& w, const Duration& d) {
    w.WriteArrayHeader(1);
    w.WriteFloat32(d.secondsValue);
}

Duration DurationFormatter::Deserialize(MessagePackReader& r) {
    // A duration the holder keeps as a plain value reads nil as 0 seconds
    // (optional durations see nil before this).
    if (r.TryReadNil()) return Duration();
    struct Locals {
        float seconds = 0.0f;
    } locals;
    ReadRecordInto(r, locals, [](auto& l, auto&& v) { v(0, "secondsValue", l.seconds); });
    return Duration(locals.seconds);
}

[[gnu::flatten]] void BuildingsFormatter::Serialize(MessagePackWriter& w, const BuildingsRow& row) {
    WriteWith<BuildingsRow, BuildingsRowLayout>(w, row);
}

BuildingsRow BuildingsFormatter::Deserialize(MessagePackReader& r) {
    BuildingsRow row;
    const uint32_t n = r.ReadArrayHeader();
    uint32_t next = 0;
    BuildingsRowLayout{}(row, [&](uint32_t key, const char*, auto& field) {
        while (next < key && next < n) {
            r.Skip();
            ++next;
        }
        if (next == key && key < n) {
            ReadRowField(r, field);
            ++next;
        }
    });
    while (next < n) {
        r.Skip();
        ++next;
    }
    // Read from the save, the row has no field dictionary.
    row.dict.reset();
    return row;
}

// ---- The union of the versioned records ----

void VersionedDataFormatter::Serialize(MessagePackWriter& w, const Data::VersionedData*) {
    // The base is abstract: no value has exactly its run-time type, so every
    // value (player or settings record) is written as nil.
    w.WriteNil();
}

std::shared_ptr<Data::VersionedData> VersionedDataFormatter::Deserialize(MessagePackReader& r) {
    // Followed as a loop, so nested unions cannot exhaust the stack.
    while (true) {
        if (r.TryReadNil()) return nullptr;
        if (r.PeekType() != MP::MessagePackType::Array || r.ReadArrayHeader() != 2) {
            throw MP::MessagePackError("Invalid Union data was detected. Type:global::Bustlefield.Progress.Data.VersionedData");
        }
        const int32_t key = r.ReadInt32();
        if (key != 0) {
            r.Skip();
            return nullptr;
        }
    }
}

// ---- Whole save ----

std::vector<uint8_t> SerializePlayerDataPlain(const std::shared_ptr<PlayerData>& player) {
    MessagePackWriter w;
    MP::Serialize(w, player);
    return w.TakeBytes();
}

void SerializePlayerDataPlainInto(MessagePackWriter& w, const std::shared_ptr<PlayerData>& player) {
    MP::Serialize(w, player);
}

std::vector<uint8_t> SerializePlayerData(const std::shared_ptr<PlayerData>& player) {
    // Packed into a buffer kept for the thread: a save no longer regrows it from nothing.
    thread_local MessagePackWriter plain;
    plain.Clear();
    MP::Serialize(plain, player);
    return MP::Lz4BlockArray::Compress(plain.View());
}

std::shared_ptr<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes) {
    const auto plain = MP::Lz4BlockArray::Decompress(bytes);
    MessagePackReader r(plain);
    return MP::Deserialize<std::shared_ptr<PlayerData>>(r);
}

std::optional<std::shared_ptr<PlayerData>> TryDeserializePlayerData(std::span<const uint8_t> bytes, std::string* error) {
    try {
        return DeserializePlayerData(bytes);
    } catch (const MP::MessagePackError& e) {
        if (error) *error = e.what();
    } catch (const std::exception& e) {
        if (error) *error = std::string("MessagePack: ") + e.what();
    }
    return std::nullopt;
}

}  // namespace Bustlefield::Progress
