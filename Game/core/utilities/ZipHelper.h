#pragma once
// The text codec of saved data: a text's UTF-8 bytes, GZip-compressed and
// written as Base64, and back.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Bustlefield::Utilities {

class ZipHelper {
public:
    // The empty text for an empty text, else Base64 of the GZip of its bytes.
    static std::string GetStringByDataset(std::string_view text);

    // Decompresses the text and reads it as JSON into a T. Any failure (not
    // Base64, not GZip, not JSON, not a T) is logged as an error with the tag
    // "LocalSave" and answers nothing; so does an empty or null document,
    // without a log line.
    template <class T>
    static std::optional<T> GetDatasetByString(std::string_view text) {
        auto json = ReadJson(text);
        if (!json) return std::nullopt;
        try {
            return json->get<T>();
        } catch (const std::exception& e) {
            LogLoadFailure(e.what(), "reading the JSON document into its record");
            return std::nullopt;
        }
    }

    // The empty text for an empty text; else Base64-decoded, GZip-inflated and
    // read as UTF-8. Nothing, with the reason, when a step fails.
    static std::optional<std::string> Decompress(std::string_view text, std::string* error = nullptr);

    // Kept for its callers; the JSON texts are stored as they are.
    static void CompressJson() {}

private:
    static std::optional<nlohmann::json> ReadJson(std::string_view text);
    static void LogLoadFailure(const std::string& message, const std::string& where);
};

}  // namespace Bustlefield::Utilities
