/*
 * Packs a text as Base64 over GZip, and unpacks it again into JSON for the typed reader in the
 * header. Loading passes through ReadJson to Decompress, and the first step that fails ends it
 * with one log entry. No state is kept between calls.
 */
#include "Game/core/utilities/ZipHelper.h"

#include "Engine/Serialization/Base64.h"
#include "Engine/Serialization/GZip.h"
#include "Engine/Serialization/Json.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::Utilities {

namespace Base64 = Engine::Serialization::Base64;
namespace GZip = Engine::Serialization::GZip;

std::string ZipHelper::GetStringByDataset(std::string_view text) {
    if (text.empty()) return {};
    return Base64::Encode(GZip::Compress(text));
}

std::optional<std::string> ZipHelper::Decompress(std::string_view text, std::string* error) {
    if (text.empty()) return std::string();
    std::string why;
    auto packed = Base64::Decode(text, &why);
    if (!packed) {
        // The reason comes first and the step follows a newline; ReadJson splits the text on that
        // newline, so the two must stay in step.
        if (error) *error = why + "\n  at ZipHelper.Decompress (Base64 decoding)";
        return std::nullopt;
    }
    auto plain = GZip::DecompressText(*packed, &why);
    if (!plain) {
        if (error) *error = why + "\n  at ZipHelper.Decompress (GZip inflating)";
        return std::nullopt;
    }
    return plain;
}

std::optional<nlohmann::json> ZipHelper::ReadJson(std::string_view text) {
    std::string error;
    auto plain = Decompress(text, &error);
    if (!plain) {
        auto split = error.find('\n');
        LogLoadFailure(error.substr(0, split), error.substr(split + 1));
        return std::nullopt;
    }
    // An empty input passes Decompress as an empty string, and stopping here keeps the parser from
    // logging it as bad JSON.
    if (plain->empty()) return std::nullopt;
    auto json = Engine::Serialization::Json::Parse(*plain, &error);
    if (!json) {
        LogLoadFailure(error, "  at ZipHelper.GetDatasetByString (JSON parsing)");
        return std::nullopt;
    }
    if (json->is_null()) return std::nullopt;
    return json;
}

void ZipHelper::LogLoadFailure(const std::string& message, const std::string& where) {
    // A place that already has the "  at " prefix is kept; a plain phrase, such as the one the
    // header passes, is wrapped into that form.
    std::string trace = where.rfind("  at ", 0) == 0 ? where : "  at ZipHelper.GetDatasetByString (" + where + ")";
    BFTLogger::LogError("ZipHelper Load data exception: " + message + "\n" + trace, "LocalSave");
}

}  // namespace Bustlefield::Utilities
