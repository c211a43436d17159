/*
 * Turns the name or index of a sprite tag into a glyph or a picture address, and draws the
 * pictures. The table is a single static that the resolver fills on its first call; Reset empties
 * it, so the next lookup reads the file again. The resolver hands back a copy of the entry, and
 * DrawPicture works from an address alone without touching the table.
 */
#include "Engine/Render/InlineSprites.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Utf8.h"
#include "Engine/Render/Sprite.h"

namespace Engine::InlineSprites {

namespace {

constexpr const char* kTable = "Text/InlineSprites.json";

struct Table {
    bool loaded = false;
    std::map<std::string, Text::InlineSpriteLook> byName, byIndex;
};

Table& TheTable() {
    static Table table;
    return table;
}

// A glyph wins when an entry holds both, and an empty or non-string value counts as absent:
// {"glyph": "", "picture": "a"} gives the picture a.
bool ReadLook(const nlohmann::json& entry, Text::InlineSpriteLook& look) {
    if (!entry.is_object()) return false;
    if (auto g = entry.find("glyph"); g != entry.end() && g->is_string() && !g->get<std::string>().empty())
        look.glyph = Engine::Utf8::Decode(g->get<std::string>());
    else if (auto p = entry.find("picture"); p != entry.end() && p->is_string() && !p->get<std::string>().empty())
        look.picture = p->get<std::string>();
    else
        return false;
    return true;
}

void Load(Table& table) {
    // Set before the file is opened, so a missing or broken file is logged once and not read again
    // at every tag.
    table.loaded = true;
    const std::string path = Engine::Paths::Data(kTable);
    std::ifstream in(path);
    if (!in) {
        Engine::Log::Error("[Text] cannot read the inline sprite table " + path + ": sprite tags draw nothing");
        return;
    }
    // With exceptions off, text that does not parse gives a discarded value, which is no object
    // either, so one test catches both cases.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Engine::Log::Error("[Text] the inline sprite table " + path + " is not a JSON object: sprite tags draw nothing");
        return;
    }
    for (const char* part : {"byName", "byIndex"}) {
        auto it = doc.find(part);
        if (it == doc.end() || !it->is_object()) continue;
        auto& into = std::string(part) == "byName" ? table.byName : table.byIndex;
        for (const auto& [key, entry] : it->items()) {
            Text::InlineSpriteLook look;
            if (ReadLook(entry, look)) into[key] = std::move(look);
            else Engine::Log::Error("[Text] " + path + ": " + part + " \"" + key + "\" is neither a glyph nor a picture; left out");
        }
    }
}

}  // namespace

const Text::InlineSpriteResolver& Resolver() {
    static const Text::InlineSpriteResolver resolver = [](const std::string& name, int index) -> std::optional<Text::InlineSpriteLook> {
        Table& table = TheTable();
        if (!table.loaded) Load(table);
        const auto& map = name.empty() ? table.byIndex : table.byName;
        // JSON keys are strings: index 3 is looked up as "3", and a key written "03" is not found
        // by it.
        auto it = map.find(name.empty() ? std::to_string(index) : name);
        if (it == map.end()) return std::nullopt;
        return it->second;
    };
    return resolver;
}

void DrawPicture(SDL_Renderer* r, const std::string& address, const SDL_Rect& box, SDL_Color tint, Uint8 alpha) {
    auto sprite = Sprite::Load(address);
    if (!sprite) return;
    SDL_Texture* tex = sprite->TextureFor(r);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    // The product is worked out as an int, so it does not wrap before the division: 128 * 128 /
    // 255 gives 64.
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(tint.a * alpha / 255));
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(r, tex, sprite->sourceRect(), &box);
}

void Reset() { TheTable() = Table{}; }

}  // namespace Engine::InlineSprites
