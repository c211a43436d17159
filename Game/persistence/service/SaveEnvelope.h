#pragma once
// The progress envelope: one JSON object around the save counter, the player
// record's MessagePack bytes (Base64) and the packed currency block. The local
// file "progress.dat" and the user-data report carry the same shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Game/persistence/PlayerData.h"
#include "Game/persistence/service/IUserDataBridge.h"

namespace Bustlefield::Progress {

struct SaveEnvelope {
    int64_t jorv_version = 0;
    std::string data;
    std::string data2;
    std::string obscuredCurrencies;

    // {"jorv_version":N,"data":"...","data2":"...","obscuredCurrencies":"...","checksum":"xxxxxxxx"}
    // without white space, members in this order; the checksum is made from
    // data2 and obscuredCurrencies as they are written.
    std::string ToJsonText() const;
    // The same text made by the JSON library (what ToJsonText must equal, byte for byte).
    std::string ToJsonTextThroughWriter() const;
    // Nothing for a text that is not a JSON object (the reason in `error`;
    // `isNull` is set for an empty text or the literal null).
    static std::optional<RemoteItemList> Parse(const std::string& text, std::string* error, bool* isNull = nullptr);

    // Eight lowercase hex digits of the CRC-32 over data2, a line feed and
    // obscuredCurrencies. Base64 damage that still decodes (two characters
    // changed, a member renamed so that it reads as absent) would otherwise load
    // as a valid record with fields silently changed.
    static std::string Checksum(const std::string& data2, const std::string& obscuredCurrencies);
    // True when the items carry no checksum (a file written before there was
    // one) or the one that matches their members; else false, with the reason.
    static bool ChecksumMatches(const RemoteItemList& items, std::string* error);
};

// The currency text of a record: the packed, indented JSON of the currency
// block built from the progress balances.
std::string PackCurrencies(const Data::PlayerData& record);

// Unpacks a currency text into balances. Nothing (with the reason) when the
// text is not packed JSON of a currency block with both balance arrays.
std::optional<OrderedMap<Currencies::Currency, int64_t>> UnpackCurrencies(const std::string& text, std::string* error);

// Puts the balances of an envelope's currency text into its decoded record.
// False (with the reason) when the text cannot be read, or is empty while the
// record has progress: every such record is written with a block, so an empty
// one is damage and reading on would zero every balance.
bool ApplyCurrencyBlock(const std::optional<std::string>& text, Data::PlayerData& record, std::string* error);

// The envelope of a record as it is now (data left empty).
SaveEnvelope MakeEnvelope(const Data::PlayerData& record);

// Decodes the Base64 MessagePack bytes of a record. Nothing, with the reason,
// when the text, the container or the MessagePack is damaged or holds nil.
std::shared_ptr<Data::PlayerData> DecodePlayerData(const std::string& data2, std::string* error);

}  // namespace Bustlefield::Progress
