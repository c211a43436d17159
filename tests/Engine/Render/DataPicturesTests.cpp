#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Render/GlyphSprites.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/VectorPictures.h"

// The game's own data: every sprite address it names draws a picture (a file,
// a vector picture or a glyph), never the plain shape of its name, unless the
// shapes list says it is one by design.

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The fields of scenes, templates and configuration rows that hold a sprite address.
const std::set<std::string> kAddressFields = {
    "sprite",          "icon",           "particleSprite",  "picture",          "mascotProgressIcon", "attractionProgressIcon",
    "previewIcon",     "gridDefaultSprite", "gridPremiumSprite", "frontWagonSprite", "backWagonSprite", "rewardPicture",
    "normalSprite",    "disabledSprite", "body", "hat", "hand",
};

// Addresses the code makes from ids rather than reading them from a field.
const std::vector<std::string> kMadeInCode = {
    "HandBook/Normal",    "HandBook/Kid",     "HandBook/VipVisitor", "HandBook/Ghost",  "HandBook/Alien",    "HandBook/Leopard",
    "HandBook/Pimrofan",  "HandBook/Mascot",  "HandBook/Engineer",   "HandBook/DogTeam", "HandBook/MagicGirl", "Glyphs/1F512",
    "UI/Buttons/Green",   "Effects/Coin",     "Effects/Gem",         "prefab_park_portal_soon",
    "UI/Badges/Lock",     "UI/Badges/Placed", "UI/Gifts/PacketClosed", "UI/Gifts/PacketOpen",
    // The double offers' rows name their icons inside their reward entries ("kind:id:text:icon").
    "icon_gems", "icon_gate_silver", "icon_gate_golden", "icon_build_speed", "icon_token_booster", "icon_revenue_booster",
};

struct Named {
    std::string address;
    std::string where;
};

void Collect(const nlohmann::json& node, const std::string& where, std::vector<Named>& out, int& particleSystems,
             std::vector<std::string>& bareParticles) {
    if (node.is_object()) {
        if (node.value("kind", "") == "ParticleSystem") {
            ++particleSystems;
            if (!node.contains("particleSprite")) bareParticles.push_back(where);
        }
        for (const auto& [key, value] : node.items()) {
            if (value.is_string() && kAddressFields.count(key) && !value.get<std::string>().empty())
                out.push_back({value.get<std::string>(), where + ":" + key});
            Collect(value, where, out, particleSystems, bareParticles);
        }
    } else if (node.is_array()) {
        for (const auto& v : node) Collect(v, where, out, particleSystems, bareParticles);
    }
}

class DataPictures : public ::testing::Test {
protected:
    void SetUp() override {
        Sprite::ClearCache();
        VectorPictures::Reset();
        GlyphSprites::Reset();
        PictureCatalogue::Reset();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(DataPictures, EverySpriteAddressOfTheDataDrawsAPictureOrIsAShapeByDesign) {
    std::vector<Named> named;
    int particleSystems = 0;
    std::vector<std::string> bareParticles;
    for (const auto& e : fs::recursive_directory_iterator(Paths::DataDir())) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const std::string rel = fs::relative(e.path(), Paths::DataDir()).string();
        if (rel.rfind("Localization", 0) == 0 || rel.rfind("Pictures", 0) == 0) continue;
        std::ifstream in(e.path());
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;  // the data's own checks report a file that is not JSON
        Collect(doc, rel, named, particleSystems, bareParticles);
    }
    // The walk found the data (a walk that finds nothing would pass everything).
    EXPECT_GT(named.size(), 500u);
    EXPECT_GT(particleSystems, 20);
    for (const auto& a : GlyphSprites::TableAddresses()) named.push_back({a, "Pictures/Glyphs.json"});
    for (const auto& a : VectorPictures::TableAddresses()) named.push_back({a, "Pictures/Vectors.json"});
    for (const auto& a : kMadeInCode) named.push_back({a, "made in code"});

    std::map<std::string, std::string> shapes;  // address → first place naming it
    for (const auto& n : named) {
        // A rich-text sprite tag is text, not an address.
        if (n.address.front() == '<') continue;
        if (PictureCatalogue::SourceOf(n.address) == PictureCatalogue::Source::PlainShape && !PictureCatalogue::ShapeByDesign(n.address))
            shapes.emplace(n.address, n.where);
    }
    for (const auto& [address, where] : shapes) ADD_FAILURE() << address << " (" << where << ") draws as a plain shape";
    // A particle system without a picture draws plain squares.
    for (const auto& where : bareParticles) ADD_FAILURE() << "a particle system in " << where << " has no particleSprite";
}

TEST_F(DataPictures, EveryVectorPictureOfTheTableRendersAndEveryShapeByDesignHasNoPicture) {
    const auto addresses = VectorPictures::TableAddresses();
    ASSERT_FALSE(addresses.empty());
    Log::Capture log;
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        auto sprite = VectorPictures::Find(address);
        ASSERT_TRUE(sprite);
        EXPECT_GE(std::max(sprite->width(), sprite->height()), 32);
    }
    EXPECT_FALSE(log.Contains(Log::Level::Error, "[Pictures]"));
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "[Pictures]"));
    // A listed shape that has a picture after all is a stale row.
    for (const auto& entry : PictureCatalogue::ShapesByDesign()) {
        if (entry.back() == '*') continue;
        EXPECT_EQ(PictureCatalogue::SourceOf(entry), PictureCatalogue::Source::PlainShape) << entry << " is listed as a shape but has a picture";
    }
}

// Every kind of visitor the park spawns looks its kind: its template's figure
// is a vector picture of its own, and no two kinds share their pixels.
TEST_F(DataPictures, EveryVisitorKindHasAFigureOfItsOwn) {
    const std::vector<std::string> kinds = {"Visitor", "Kid", "VipVisitor", "Ghost", "Alien", "Leopard"};
    std::map<size_t, std::string> byPixels;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        std::ifstream in(Paths::DataDir() + "/Templates/Visitors/" + kind + ".json");
        auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        std::string body;
        for (const auto& c : doc["root"]["components"])
            if (c.value("kind", "") == "GlyphFigure") body = c.value("body", "");
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(PictureCatalogue::SourceOf(body), PictureCatalogue::Source::VectorPicture) << body;
        auto sprite = Sprite::Load(body);
        ASSERT_TRUE(sprite && sprite->surface());
        const SDL_Surface* s = sprite->surface();
        const std::string pixels(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h));
        const auto [it, fresh] = byPixels.emplace(std::hash<std::string>{}(pixels), kind);
        EXPECT_TRUE(fresh) << kind << " looks like " << it->second;
    }
}

}  // namespace
