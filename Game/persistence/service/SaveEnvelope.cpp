#include "Game/persistence/service/SaveEnvelope.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Serialization/Base64.h"
#include "Engine/Serialization/GZip.h"
#include "Engine/Serialization/Lz4BlockArray.h"
#include "Engine/Serialization/MessagePackWriter.h"
#include "Engine/Serialization/Json.h"
#include "Game/core/utilities/ZipHelper.h"
#include "Game/persistence/ObscuredCurrenciesData.h"
#include "Game/persistence/SaveFormatters.h"

namespace Bustlefield::Progress {

using nlohmann::ordered_json;
using Utilities::ZipHelper;

namespace {
// No control character, no byte past '~', no quote, no backslash: eight bytes
// a step (the check runs over the whole save's Base64).
bool PlainAscii(std::string_view text) {
    constexpr uint64_t ones = ~0ULL / 255, highs = ones * 0x80;
    auto hasZero = [&](uint64_t v) { return (v - ones) & ~v & highs; };
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step; as signed bytes, everything past '~' is negative.
    const __m128i space = _mm_set1_epi8(0x20), del = _mm_set1_epi8(0x7f), quote = _mm_set1_epi8('"'),
                  backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i bad = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(v, space), _mm_cmpeq_epi8(v, del)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
        if (_mm_movemask_epi8(bad) != 0) return false;
    }
#endif
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        const uint64_t below = (w - ones * 0x20) & ~w & highs;       // a byte under 0x20
        const uint64_t above = ((w + ones * (127 - 0x7e)) | w) & highs;  // a byte over 0x7e
        if (below | above | hasZero(w ^ (ones * '"')) | hasZero(w ^ (ones * '\\'))) return false;
    }
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    }
    return true;
}

// A text member as the JSON writer below would write it: plain printable
// ASCII (Base64 always is) goes as it is, anything else through the writer.
void AppendJsonText(std::string& out, const std::string& text) {
    const bool plain = PlainAscii(text);
    if (plain) {
        out += '"';
        out += text;
        out += '"';
    } else {
        out += ordered_json(text).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    }
}
}  // namespace

std::string SaveEnvelope::ToJsonText() const {
    // Written by hand: byte for byte what the JSON writer gives for these four
    // members, without its pass over every character of the long Base64 texts.
    std::string out;
    out.reserve(data.size() + data2.size() + obscuredCurrencies.size() + 80);
    out += "{\"jorv_version\":";
    out += std::to_string(jorv_version);
    out += ",\"data\":";
    AppendJsonText(out, data);
    out += ",\"data2\":";
    AppendJsonText(out, data2);
    out += ",\"obscuredCurrencies\":";
    AppendJsonText(out, obscuredCurrencies);
    out += ",\"checksum\":\"";
    out += Checksum(data2, obscuredCurrencies);
    out += "\"}";
    return out;
}

std::string SaveEnvelope::ToJsonTextThroughWriter() const {
    ordered_json j;
    j["jorv_version"] = jorv_version;
    j["data"] = data;
    j["data2"] = data2;
    j["obscuredCurrencies"] = obscuredCurrencies;
    j["checksum"] = Checksum(data2, obscuredCurrencies);
    return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<RemoteItemList> SaveEnvelope::Parse(const std::string& text, std::string* error, bool* isNull) {
    if (isNull) *isNull = false;
    std::string why;
    auto json = Engine::Serialization::Json::Parse(text, &why);
    if (!json) {
        if (error) *error = "the envelope is not JSON: " + why;
        return std::nullopt;
    }
    if (json->is_null()) {
        if (isNull) *isNull = true;
        if (error) *error = "the envelope is null";
        return std::nullopt;
    }
    if (!json->is_object()) {
        if (error) *error = "the envelope is not a JSON object";
        return std::nullopt;
    }
    RemoteItemList items;
    auto text_of = [&](const char* name, std::optional<std::string>& out) -> bool {
        auto it = json->find(name);
        if (it == json->end() || it->is_null()) return true;
        if (!it->is_string()) {
            if (error) *error = std::string("envelope member ") + name + " is not a text";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (auto it = json->find("jorv_version"); it != json->end() && !it->is_null()) {
        if (!it->is_number_integer()) {
            if (error) *error = "envelope member jorv_version is not an integer";
            return std::nullopt;
        }
        items.jorv_version = it->get<int64_t>();
    }
    if (!text_of("data", items.data) || !text_of("data2", items.data2) ||
        !text_of("obscuredCurrencies", items.obscuredCurrencies) || !text_of("checksum", items.checksum))
        return std::nullopt;
    return items;
}

std::string SaveEnvelope::Checksum(const std::string& data2, const std::string& obscuredCurrencies) {
    uint32_t crc = Engine::Serialization::GZip::Crc32(data2);
    crc = Engine::Serialization::GZip::Crc32("\n", crc);
    crc = Engine::Serialization::GZip::Crc32(obscuredCurrencies, crc);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, crc >>= 4) out[static_cast<size_t>(i)] = kHex[crc & 0xF];
    return out;
}

bool SaveEnvelope::ChecksumMatches(const RemoteItemList& items, std::string* error) {
    if (!items.checksum) return true;
    const std::string expected = Checksum(items.data2.value_or(""), items.obscuredCurrencies.value_or(""));
    if (*items.checksum == expected) return true;
    if (error) *error = "the envelope's checksum " + *items.checksum + " does not match its data (" + expected + ")";
    return false;
}

std::string PackCurrencies(const Data::PlayerData& record) {
    ObscuredCurrenciesData block;
    block.obscuredCurrencies.emplace();
    if (record.progress && record.progress->obscuredCurrencies) block.obscuredCurrencies = record.progress->obscuredCurrencies;
    // The block is a few hundred bytes: stored deflate costs nothing to make and
    // reads back with the same gzip reader as the compressed form.
    return Engine::Serialization::Base64::Encode(Engine::Serialization::GZip::CompressStored(block.ToIndentedJsonText()));
}

std::optional<OrderedMap<Currencies::Currency, int64_t>> UnpackCurrencies(const std::string& text, std::string* error) {
    std::string why;
    auto plain = ZipHelper::Decompress(text, &why);
    if (!plain) {
        if (error) *error = "the currency block does not unpack: " + why;
        return std::nullopt;
    }
    auto json = Engine::Serialization::Json::Parse(*plain, &why);
    if (!json || !json->is_object()) {
        if (error) *error = "the currency block is not a JSON object" + (why.empty() ? std::string() : ": " + why);
        return std::nullopt;
    }
    // Without both arrays the block would read as "no balances", which would
    // zero every balance: that is a broken block, not an empty one.
    auto keys = json->find("obscuredCurrencyKeys");
    auto values = json->find("obscuredCurrenciesValues");
    if (keys == json->end() || !keys->is_array() || values == json->end() || !values->is_array()) {
        if (error) *error = "the currency block lacks its balance arrays";
        return std::nullopt;
    }
    if (keys->size() != values->size()) {
        if (error) *error = "the currency block's keys and balances differ in number";
        return std::nullopt;
    }
    auto block = ObscuredCurrenciesData::FromJson(*json);
    if (!block.obscuredCurrencies || block.obscuredCurrencies->size() != keys->size()) {
        if (error) *error = "the currency block holds balances that cannot be read";
        return std::nullopt;
    }
    return block.obscuredCurrencies;
}

bool ApplyCurrencyBlock(const std::optional<std::string>& text, Data::PlayerData& record, std::string* error) {
    if (text && text->empty() && record.progress) {
        if (error) *error = "the currency block is empty although the record has progress";
        return false;
    }
    if (!text || text->empty()) return true;
    auto balances = UnpackCurrencies(*text, error);
    if (!balances) return false;
    // A record without progress keeps no balances (its block is empty).
    if (record.progress) record.progress->obscuredCurrencies = std::move(*balances);
    return true;
}

SaveEnvelope MakeEnvelope(const Data::PlayerData& record) {
    SaveEnvelope envelope;
    envelope.jorv_version = record.jorv_version;
    // The record is written as it is; its shared records are not copied.
    auto shared = std::shared_ptr<Data::PlayerData>(std::shared_ptr<Data::PlayerData>{},
                                                    const_cast<Data::PlayerData*>(&record));
    // Packed into a buffer kept for the thread, then compressed straight from it.
    thread_local Engine::Serialization::MessagePackWriter plain;
    plain.Clear();
    SerializePlayerDataPlainInto(plain, shared);
    envelope.data2 = Engine::Serialization::Base64::Encode(Engine::Serialization::Lz4BlockArray::Compress(plain.View()));
    envelope.obscuredCurrencies = PackCurrencies(record);
    return envelope;
}

std::shared_ptr<Data::PlayerData> DecodePlayerData(const std::string& data2, std::string* error) {
    std::string why;
    auto bytes = Engine::Serialization::Base64::Decode(data2, &why);
    if (!bytes) {
        if (error) *error = "data2 is not Base64: " + why;
        return nullptr;
    }
    auto record = TryDeserializePlayerData(*bytes, &why);
    if (!record) {
        if (error) *error = "data2 is not a player record: " + why;
        return nullptr;
    }
    if (!*record) {
        if (error) *error = "data2 holds no player record";
        return nullptr;
    }
    return *record;
}

}  // namespace Bustlefield::Progress
