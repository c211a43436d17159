/*
 * Tells which source an address draws from, and which plain shapes nobody listed as intended.
 * SourceOf tries the sources in order and stops at the first that knows the address. The rest
 * shares one static state: the list, read when first asked for, and the noted addresses, which
 * UnlistedPlainShapes joins with Sprite's own record and filters through ShapeByDesign.
 */
#include "Engine/Render/PictureCatalogue.h"

#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/VectorPictures.h"
#include "Engine/Storage/AtomicFile.h"

namespace Engine::PictureCatalogue {

namespace {

struct State {
    bool loaded = false;
    std::vector<std::string> entries;
    std::set<std::string> noted;
};

State& S() {
    static State s;
    return s;
}

void Load() {
    State& s = S();
    if (s.loaded) return;
    // Set before reading, so a file that fails is not read again at every query; Reset clears it.
    s.loaded = true;
    const std::string path = Paths::Data("Pictures/Shapes.json");
    auto file = Storage::ReadFile(path);
    if (!file) {
        if (file.Missing()) Log::Warning("[Pictures] no " + path + ": no address is a plain shape by design");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(file.contents, nullptr, false);
    auto list = doc.is_object() ? doc.find("byDesign") : doc.end();
    if (doc.is_discarded() || list == doc.end() || !list->is_array()) {
        Log::Error("[Pictures] " + path + " holds no \"byDesign\" list: no address is a plain shape by design");
        return;
    }
    for (const auto& row : *list) {
        // The address must not be empty, because ShapeByDesign reads its last character. The
        // reason must be present but is not kept. A bad row is logged and the rows after it still
        // count.
        if (row.is_object() && row.contains("address") && row["address"].is_string() && !row["address"].get<std::string>().empty() &&
            row.contains("why") && row["why"].is_string())
            s.entries.push_back(row["address"].get<std::string>());
        else
            Log::Error("[Pictures] " + path + ": a row of \"byDesign\" without its \"address\" and \"why\": " + row.dump());
    }
}

bool ImageFileOf(const std::string& address, bool& vector) {
    std::vector<std::string> names{address};
    if (address.rfind("Assets/", 0) == 0) names.push_back(address.substr(7));
    std::error_code ec;
    for (const auto& name : names) {
        const std::filesystem::path p(name);
        std::vector<std::string> tries{name};
        if (!p.has_extension())
            for (const char* ext : {".png", ".jpg", ".svg"}) tries.push_back(name + ext);
        // Passing the error code makes a path that cannot be examined count as no file instead of
        // throwing.
        for (const auto& t : tries)
            if (std::filesystem::is_regular_file(Paths::Data(t), ec)) {
                vector = std::filesystem::path(t).extension() == ".svg";
                return true;
            }
    }
    return false;
}

}  // namespace

Source SourceOf(const std::string& address) {
    bool vector = false;
    // Files come first, so an image file hides a vector picture or glyph of the same address.
    if (ImageFileOf(address, vector)) return vector ? Source::VectorPicture : Source::ImageFile;
    if (VectorPictures::Resolve(address)) return Source::VectorPicture;
    if (GlyphSprites::Resolve(address)) return Source::Glyph;
    return Source::PlainShape;
}

const char* NameOf(Source source) {
    switch (source) {
        case Source::ImageFile: return "image file";
        case Source::VectorPicture: return "vector picture";
        case Source::Glyph: return "glyph";
        case Source::PlainShape: return "plain shape";
    }
    return "?";
}

bool ShapeByDesign(const std::string& address) {
    Load();
    for (const auto& e : S().entries) {
        if (e.back() == '*' ? address.compare(0, e.size() - 1, e, 0, e.size() - 1) == 0 : address == e) return true;
    }
    return false;
}

std::vector<std::string> ShapesByDesign() {
    Load();
    return S().entries;
}

void NotePlainShape(const std::string& address) { S().noted.insert(address); }

std::vector<std::string> UnlistedPlainShapes() {
    // A copy, so adding Sprite's addresses leaves the noted set as it was. Being a set, it also
    // drops duplicates and gives the sorted order.
    std::set<std::string> all(S().noted);
    for (const auto& a : Sprite::PlainShapeAddresses()) all.insert(a);
    std::vector<std::string> out;
    for (const auto& a : all)
        if (!ShapeByDesign(a)) out.push_back(a);
    return out;
}

void Reset() {
    // The list is read again; what was noted stays noted, as Sprite's own record does.
    auto noted = std::move(S().noted);
    S() = State{};
    S().noted = std::move(noted);
}

}  // namespace Engine::PictureCatalogue
