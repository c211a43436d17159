/*
 * Sets up the emotion tests: a small JSON catalogue, fakes for what the manager and a mood ask of
 * the game, and a fixture that joins them. SetUp calls Build, which loads the JSON into a Config,
 * names the current park, creates the EmotionManager over config, park, store and rows, and then
 * starts it. Mood then gives a test a VisitorMood bound to that manager and to a FakeVisitor,
 * which records the calls the mood makes on it. The fakes hold plain public fields, so a test can
 * change an answer at any moment and read what was recorded.
 */
#pragma once
// A small emotion catalogue: park "main" without Cold, park "space" with it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/config/Buildings.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/visitors/mood/BuildingMoodData.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"

namespace Bustlefield::Visitors::Testing {

// The tests count on these numbers: two stage limits (30 and 70), a random step of 5, Thrill and
// Fear sharing priority 6, and Cute, Thrill and Fear starting locked. A changed priority or chain
// shifts the expected values in the mood tests.
inline const char* kCatalogue = R"({
  "settings": [{"id": "main", "visitorMoodVisualStages": [30, 70], "randomEmotionStep": 5,
                "coldMovementCoefficients": "{30:0.9},{60:0.7},{90:0.5}", "frozenMovementCoefficient": 0.25,
                "bigShowCriticalEmotions": [1]}],
  "emotions": [
    {"id": "Fun", "priority": 11, "displayOrder": 0, "isPositive": true, "visualName": "EMOTION_FUN", "criticalState": 1, "showInVisitor": true, "startsUnlocked": true},
    {"id": "Nausea", "priority": 10, "displayOrder": 1, "isPositive": false, "visualName": "EMOTION_NAUSEA", "criticalState": 2, "showInVisitor": true, "startsUnlocked": true, "onCriticalValue": "Anger:10"},
    {"id": "Anger", "priority": 9, "displayOrder": 2, "isPositive": false, "visualName": "EMOTION_ANGER", "criticalState": 5, "showInVisitor": true, "startsUnlocked": true},
    {"id": "Cute", "priority": 7, "displayOrder": 4, "isPositive": true, "visualName": "EMOTION_CUTE", "criticalState": 7, "showInVisitor": true, "startsUnlocked": false, "onPositiveValue": "Fun:5"},
    {"id": "Thrill", "priority": 6, "displayOrder": 5, "isPositive": true, "visualName": "EMOTION_THRILL", "criticalState": 3, "showInVisitor": true, "startsUnlocked": false},
    {"id": "Fear", "priority": 6, "displayOrder": 6, "isPositive": false, "visualName": "EMOTION_FEAR", "criticalState": 9, "showInVisitor": true, "startsUnlocked": false},
    {"id": "Cold", "priority": 1, "displayOrder": 7, "isPositive": false, "visualName": "EMOTION_COLD", "criticalState": 11, "showInVisitor": true, "startsUnlocked": true}
  ],
  "parks": [{"id": "main", "emotionVisualSettings": "MainEmotions"}, {"id": "space", "emotionVisualSettings": "SpaceEmotions"}],
  "parksContent": [
    {"id": "main", "emotionIds": ["Fun", "Nausea", "Anger", "Cute", "Thrill", "Fear"]},
    {"id": "space", "emotionIds": ["Fun", "Anger", "Thrill", "Cold"]}
  ]
})";

struct CurrentPark : ParksSystem::ICurrentParkProvider {
    std::optional<std::string> id = "main";
    std::optional<std::string> CurrentParkId() const override { return id; }
};

struct UnlockStore : IUnlockedEmotionsStore {
    std::vector<MoodComponent> list;
    // Handed out by reference, so whatever the caller adds or removes stays in list, where a test
    // can read it.
    std::vector<MoodComponent>& UnlockedEmotions() override { return list; }
};

struct BuildingRows : IBuildingMoodRows {
    std::map<std::string, VModules::GameConfiguration::ConfigLoader::Buildings> rows;
    // Gives a pointer into the map, or null for an id without a row. The map starts empty, so a
    // test that needs a building must add its row first.
    const VModules::GameConfiguration::ConfigLoader::Buildings* GetBuilding(const std::string& id) const override {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    }
};

// Records what the mood asks of its visitor.
struct FakeVisitor : IMoodVisitor {
    int visualChanges = 0;
    EmotionCriticalState lastFace = EmotionCriticalState::None;
    MoodComponent kindState = MoodComponent::None;
    bool prePopulation = false;
    // Counts every call, even one that brings the same face again, so a test can tell "no call"
    // from "same face". The stage number is dropped.
    void SetMoodStage(int, EmotionCriticalState c) override {
        ++visualChanges;
        lastFace = c;
    }
    MoodComponent KindMoodState() const override { return kindState; }
    bool IsPrePopulation() const override { return prePopulation; }
    const void* changeFields = nullptr;
    const void* ValueChangeFields() const override { return changeFields; }
    // The value changes that reached the visitor, in order, and the hearing it hands its mood.
    std::vector<MoodComponent> heardChanges;
    void OnMoodValueChanged(MoodComponent c, float) override { heardChanges.push_back(c); }
    std::shared_ptr<const MoodChangeHearing> hearing;
    std::shared_ptr<const MoodChangeHearing> ValueChangeHearing() const override { return hearing; }
};

class MoodTest : public ::testing::Test {
protected:
    void SetUp() override { Build(kCatalogue); }

    // The config is filled and the park named before the manager starts, because OnParkInitialised
    // comes last and works on both. The store and rows are not cleared here, so a second Build in
    // one test starts with what they already hold.
    void Build(const std::string& json, const std::string& parkId = "main") {
        config = std::make_unique<Config>();
        config->UpdateConfig(Config::ConfigDataNew::FromJson(json));
        park.id = parkId;
        manager = std::make_unique<EmotionManager>(config.get(), &park, &store, &rows);
        manager->Process();
        manager->OnParkInitialised({});
    }

    const VModules::GameConfiguration::ConfigLoader::Settings* Settings() const { return config->SettingsConfig(); }

    // A fresh mood whose first-addition cap is already spent.
    std::unique_ptr<VisitorMood> Mood(FakeVisitor* v = nullptr) {
        auto m = std::make_unique<VisitorMood>();
        m->Init(v ? v : &visitor, Settings(), manager.get(), nullptr);
        // Adding zero spends the cap and leaves Fun at 0, so a following AddValue of 30 counts in
        // full instead of as 10.
        m->AddValue(MoodComponent::Fun, 0.0f);
        return m;
    }

    MoodAffector Parse(const std::string& text) {
        MoodAffector a(manager.get());
        a.InitFromConfig(text);
        return a;
    }

    // Counts the error lines captured since the last log.Clear().
    size_t Errors() const {
        size_t n = 0;
        for (const auto& l : log.Lines())
            if (l.level == Engine::Log::Level::Error) ++n;
        return n;
    }

    // Members are destroyed in reverse order: the manager goes first, then the visitor, rows,
    // store, park and config it was given pointers to, and the log capture last. Keep the manager
    // below everything it points to.
    Engine::Log::Capture log;
    std::unique_ptr<Config> config;
    CurrentPark park;
    UnlockStore store;
    BuildingRows rows;
    FakeVisitor visitor;
    std::unique_ptr<EmotionManager> manager;
};

}  // namespace Bustlefield::Visitors::Testing
