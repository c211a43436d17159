// Seeded mutations of the shipped levels and templates, a few hundred per
// folder of files: each mutated file is checked as a load builds it (with the
// game's component kinds, nothing woken), never crashes, and logs exactly one
// error naming the file, the object path and the field it broke.
// scripts/fuzz runs the same with more rounds and other seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "tests/support/DataMutator.h"

namespace fs = std::filesystem;
using nlohmann::json;
using TestSupport::FuzzRandom;
using TestSupport::WrongShape;

namespace {

struct File {
    std::string relative;  // "Templates/Park/Area.json"
    Engine::SceneFiles::DocumentKind kind;
    json content;
};

std::vector<File> FilesUnder(const std::string& folder, bool recursive) {
    std::vector<File> files;
    const fs::path data(Engine::Paths::DataDir());
    for (const auto& entry : fs::recursive_directory_iterator(data / folder)) {
        if (entry.path().extension() != ".json") continue;
        if (!recursive && entry.path().parent_path() != data / folder) continue;
        std::ifstream in(entry.path());
        const auto kind = folder.rfind("Scenes", 0) == 0 ? Engine::SceneFiles::DocumentKind::Scene
                                                         : Engine::SceneFiles::DocumentKind::Template;
        files.push_back({entry.path().lexically_relative(data).generic_string(), kind, json::parse(in)});
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.relative < b.relative; });
    return files;
}

// A component of an object the file builds itself (not a template instance), with its object's path.
struct Site {
    json* component;
    json* object;
    std::string path;
};

void Collect(json& node, const std::string& parent, std::vector<Site>& sites, std::vector<std::pair<json*, std::string>>& objects) {
    if (!node.is_object() || node.contains("template") || !node.contains("name")) return;
    const std::string path = parent.empty() ? node["name"].get<std::string>() : parent + "/" + node["name"].get<std::string>();
    objects.push_back({&node, path});
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& c : *it)
            if (c.is_object() && c.contains("kind")) sites.push_back({&c, &node, path});
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it) Collect(child, path, sites, objects);
}

void FuzzFolder(const std::string& folder, int suiteRounds = 200, bool recursive = true) {
    Engine::World::Instance().Reset();
    Bustlefield::Startup::RegisterGameSceneKinds();
    const std::vector<File> files = FilesUnder(folder, recursive);
    ASSERT_FALSE(files.empty()) << folder;
    FuzzRandom random(TestSupport::FuzzSeed() ^ std::hash<std::string>{}(folder));
    const int rounds = TestSupport::FuzzRounds(suiteRounds);
    int checked = 0;
    for (int round = 0; round < rounds; ++round) {
        const File& file = files[random.Below(files.size())];
        json content = file.content;
        std::vector<Site> sites;
        std::vector<std::pair<json*, std::string>> objects;
        if (file.kind == Engine::SceneFiles::DocumentKind::Scene)
            for (auto& node : content["objects"]) Collect(node, "", sites, objects);
        else
            Collect(content["root"], "", sites, objects);
        if (objects.empty()) continue;
        std::string place, what;
        const size_t kind = random.Below(3);
        std::vector<std::pair<Site*, std::string>> fields;
        for (auto& site : sites)
            for (const auto& key : TestSupport::Keys(*site.component))
                if (key != "kind" && !(*site.component)[key].is_object()) fields.push_back({&site, key});
        if (kind == 0 && !fields.empty()) {
            // A field of the wrong shape.
            auto& [site, key] = fields[random.Below(fields.size())];
            (*site->component)[key] = WrongShape();
            place = file.relative + ": " + site->path + ": " + (*site->component)["kind"].get<std::string>() + "." + key + ": ";
            what = place + "= {\"fuzz\": 1}";
        } else if (kind == 1 && !sites.empty()) {
            // A field the component's kind does not have.
            Site& site = sites[random.Below(sites.size())];
            (*site.component)["fuzzField"] = 1;
            place = file.relative + ": " + site.path + ": " + (*site.component)["kind"].get<std::string>() + ".fuzzField: ";
            what = place + "added";
        } else {
            // A key an object does not have.
            auto& [object, path] = objects[random.Below(objects.size())];
            (*object)["fuzzKey"] = 1;
            place = file.relative + ": " + path + ": fuzzKey: ";
            what = place + "added";
        }
        Engine::Log::Capture log;
        auto document = Engine::SceneFiles::ParseDocument(content.dump(), file.kind, file.relative);
        ASSERT_NE(document, nullptr) << what;
        Engine::SceneFiles::CheckDocument(*document);
        ++checked;
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == Engine::Log::Level::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), 1u) << what << " (seed " << TestSupport::FuzzSeed() << ", round " << round << ")\n"
                                     << (errors.empty() ? "" : errors.front()) << "\n" << (errors.size() > 1 ? errors[1] : "");
        EXPECT_NE(errors.front().find("[SceneFiles] " + place), std::string::npos) << what << "\n" << errors.front();
        if (::testing::Test::HasFailure()) break;
    }
    // A file that is one template instance has nothing of its own to mutate and is passed over.
    if (!::testing::Test::HasFailure()) {
        EXPECT_GT(checked, rounds / 4);
    }
    Engine::World::Instance().Reset();
}

}  // namespace

// One entry per folder of files, so that the suite runs them side by side.
// A level builds thousands of objects: fewer rounds keep the entry to seconds.
TEST(TemplateFuzz, Levels) { FuzzFolder("Scenes", 40); }
TEST(TemplateFuzz, BuildingTemplates) { FuzzFolder("Templates", 200, false); }
TEST(TemplateFuzz, ParkTemplates) { FuzzFolder("Templates/Park"); }
TEST(TemplateFuzz, Prefabs) { FuzzFolder("Templates/Prefabs"); }
TEST(TemplateFuzz, RideTemplates) { FuzzFolder("Templates/Rides"); }
TEST(TemplateFuzz, VisitorTemplates) { FuzzFolder("Templates/Visitors"); }
TEST(TemplateFuzz, InterfaceTemplates) { FuzzFolder("Templates/UI"); }
TEST(TemplateFuzz, BuildingVisuals) { FuzzFolder("Templates/BuildingVisuals"); }
