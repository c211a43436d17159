// The show buildings' component kinds of the level and template files.
#include <cstdio>

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Animator.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/park_features/bigshow/BigShowSphereCaster.h"
#include "Game/park_features/bigshow/MusicSequenceMinigame.h"

namespace Bustlefield::ParkFeatures {

namespace {
using Engine::GameObject;

// Turns a channel name from a level file into its enum value by asking SubscriptionName for the
// name of each candidate and comparing. The files must therefore spell a channel exactly as
// SubscriptionName does, letter case included. A name that matches nothing ends in a FieldError,
// so a misspelt channel is reported and not replaced by another one.
GameEvents::Subscription SubscriptionNamed(const std::string& name, GameEvents::Subscription fallback) {
    // The bound is inclusive and written by hand: values 0 to 16 are tried. A channel numbered 17
    // or higher could not be named in a file until this bound is raised.
    for (int i = 0; i <= 16; ++i) {
        const auto s = static_cast<GameEvents::Subscription>(i);
        if (GameEvents::SubscriptionName(s) == name) return s;
    }
    throw Engine::SceneFiles::FieldError("\"" + name + "\" is no timer channel");
    return fallback;
}

// "a=Glyphs/1F3B5" or "a=Glyphs/1F3B5|UI/Outline": a note kind, its picture and outline.
std::vector<MusicalNote> Notes(const std::vector<std::string>& list) {
    // The position in this table becomes the enum value, so the order must follow
    // MusicalNoteObjectType: "c" stands at index 2 and is cast to value 2. Reordering either side
    // alone would give notes the wrong kind without an error.
    static constexpr const char* kNames[] = {"a", "b", "c", "d", "e", "f", "hide"};
    std::vector<MusicalNote> out;
    for (const auto& entry : list) {
        // The first equals sign splits the entry and nothing is trimmed, so "a =x" yields the kind
        // "a " and is rejected below.
        const auto eq = entry.find('=');
        if (eq == std::string::npos) throw Engine::SceneFiles::FieldError("\"" + entry + "\": a note is kind=picture");
        MusicalNote note;
        const std::string kind = entry.substr(0, eq);
        bool found = false;
        // The 7 is the length of kNames; a new kind needs both changed together.
        for (int i = 0; i < 7; ++i)
            if (kind == kNames[i]) note.type = static_cast<MusicalNoteObjectType>(i), found = true;
        if (!found) throw Engine::SceneFiles::FieldError("\"" + kind + "\" is no note kind");
        std::string pictures = entry.substr(eq + 1);
        // With "a=Glyphs/1F3B5|UI/Outline" the sprite is "Glyphs/1F3B5" and the outline
        // "UI/Outline". Without a bar, find gives npos, substr(0, npos) keeps the whole text as
        // the sprite, and the outline reuses it.
        const auto bar = pictures.find('|');
        note.sprite = pictures.substr(0, bar);
        note.outlineSprite = bar == std::string::npos ? note.sprite : pictures.substr(bar + 1);
        out.push_back(std::move(note));
    }
    return out;
}
}  // namespace

// Ties the field names used in the level and template files to setters on the components. The
// quoted names are the file format, so renaming one also means changing the files that use it.
void RegisterBigShowKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    // A show building is a building too: the same fields as "Building", then its own.
    Register<BigShow>("BigShow")
        .Text("id", "big_show_castle", [](BigShow& b, const std::string& v) { b.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](BigShow& b, Engine::Vector3 v) { b.m_cameraOffset = v; })
        .Ref("effectAura", [](BigShow& b, GameObject* go) { b.m_effectAura = go ? go->GetComponent<ParksSystem::EffectAura>() : nullptr; })
        .Ref("placement", [](BigShow& b, GameObject* go) { b.m_placement = go ? go->GetComponent<ParksSystem::DecorationPlacement>() : nullptr; })
        .Ref("collider", [](BigShow& b, GameObject* go) { b.m_collider = go ? go->GetComponent<Engine::CircleCollider2D>() : nullptr; })
        .Bool("notTappable", false, [](BigShow& b, bool v) { b.m_notTappable = v; })
        .Text("playlist", "Big Show Castle Music", [](BigShow& b, const std::string& v) { b.m_playlistName = v; })
        .Text("showSubscription", "BigShowCastleShow", [](BigShow& b, const std::string& v) {
            b.m_showSubscription = SubscriptionNamed(v, GameEvents::Subscription::BigShowCastleShow);
        })
        .Text("cooldownSubscription", "BigShowCastleCooldown", [](BigShow& b, const std::string& v) {
            // Both channel fields start out as the castle's, so another show building has to name
            // its own pair to be told apart from it.
            b.m_cooldownSubscription = SubscriptionNamed(v, GameEvents::Subscription::BigShowCastleCooldown);
        })
        .Text("noteSound", "CastleNote", [](BigShow& b, const std::string& v) { b.m_musicalNotesSettings.soundGroupName = v; })
        .TextList("notes", [](BigShow& b, const std::vector<std::string>& list) { b.m_musicalNotesSettings.musicalNotes = Notes(list); })
        // The sections in order: their reward ids, their ruined and their restored looks.
        .TextList("sectionRewards", [](BigShow& b, const std::vector<std::string>& ids) {
            // The section lists are matched by index and may differ in length or arrive in any
            // order. Each one only grows m_sections, because shrinking it would drop what an
            // earlier list had stored.
            if (b.m_sections.size() < ids.size()) b.m_sections.resize(ids.size());
            for (size_t i = 0; i < ids.size(); ++i) b.m_sections[i].rewardId = ids[i];
        })
        .RefList("sectionsDamaged", [](BigShow& b, const std::vector<GameObject*>& looks) {
            // Two looks after three reward ids leave three sections, the last with a null
            // m_damaged, which Toggle skips.
            if (b.m_sections.size() < looks.size()) b.m_sections.resize(looks.size());
            for (size_t i = 0; i < looks.size(); ++i) b.m_sections[i].m_damaged = looks[i];
        })
        .RefList("sectionsRenovated", [](BigShow& b, const std::vector<GameObject*>& looks) {
            if (b.m_sections.size() < looks.size()) b.m_sections.resize(looks.size());
            for (size_t i = 0; i < looks.size(); ++i) b.m_sections[i].m_renovated = looks[i];
        })
        .Ref("progressObject", [](BigShow& b, GameObject* go) { b.m_progressObject = go; })
        .Ref("upgradeNotification", [](BigShow& b, GameObject* go) { b.m_upgradeNotification = go; })
        .Ref("launchButton", [](BigShow& b, GameObject* go) { b.m_launchButton = go; })
        .Ref("adButton", [](BigShow& b, GameObject* go) { b.m_adButton = go; })
        .Ref("cooldownTimer", [](BigShow& b, GameObject* go) { b.m_showCooldownTimer = go; })
        .Ref("tutorialArrow", [](BigShow& b, GameObject* go) { b.m_tutorialArrow = go; })
        .Ref("sphereCaster", [](BigShow& b, GameObject* go) { b.m_bigShowSphereCaster = go ? go->GetComponent<BigShowSphereCaster>() : nullptr; })
        .Ref("animator", [](BigShow& b, GameObject* go) { b.m_animator = go ? go->GetComponent<Engine::Animator>() : nullptr; })
        .Text("openingClip", "Clips/BigShowOpening", [](BigShow& b, const std::string& v) { b.m_openingClip = v; })
        .Text("showClip", "Clips/BigShowRunning", [](BigShow& b, const std::string& v) { b.m_showClip = v; })
        .Vec3("upgradeParticlesScale", {1, 1, 1}, [](BigShow& b, Engine::Vector3 v) { b.m_upgradeParticlesScale = v; })
        // Each restored section's action in play: the named object plays its clip once.
        .RefList("sectionsRenovatedPlay", [](BigShow& b, const std::vector<GameObject*>& players) {
            if (b.m_sections.size() < players.size()) b.m_sections.resize(players.size());
            for (size_t i = 0; i < players.size(); ++i) {
                auto* animation = players[i] ? players[i]->GetComponent<Engine::Animation>() : nullptr;
                // An entry without an Animation is passed over but still uses up its index, so
                // later players stay with their own sections.
                if (!animation) continue;
                Engine::Ref<Engine::Animation> player(animation);
                // The listener runs when Toggle shows the section restored with unlockedInSession
                // set, so restoring a section from the save plays nothing. It holds a Ref and
                // looks the animation up at each call, since the object may be gone by then.
                b.m_sections[i].m_sectionRenovatedActions->AddListener([player] {
                    if (auto* a = player.Get()) a->Play();
                });
            }
        });
    Register<BigShowSphereCaster>("BigShowSphereCaster")
        .Int("layer", 1024, [](BigShowSphereCaster& c, int v) { c.m_layer = v; })
        .Float("delay", 0.5f, [](BigShowSphereCaster& c, float v) { c.m_delay = v; });
    Register<BigShowDraggable>("BigShowDraggable")
        .Bool("draggable", false, [](BigShowDraggable& d, bool v) { d.m_draggable = v; })
        .Bool("selectable", true, [](BigShowDraggable& d, bool v) { d.m_selectable = v; });
    // This kind offers no draggable or selectable field: the constructor turns both off, leaving
    // the button to react through OnTap.
    Register<BigShowButton>("BigShowButton")
        .Ref("bigShow", [](BigShowButton& d, GameObject* go) { d.m_bigShow = go ? go->GetComponent<BigShow>() : nullptr; })
        .Text("action", "Launch", [](BigShowButton& d, const std::string& v) {
            // The check has to come first, because the next line treats everything other than "Ad"
            // as Launch; a misspelt "ad" would otherwise become a launch button.
            if (v != "Launch" && v != "Ad") throw Engine::SceneFiles::FieldError("\"" + v + "\": the action is Launch or Ad");
            d.m_action = v == "Ad" ? BigShowButton::Action::Ad : BigShowButton::Action::Launch;
        });
    Register<MusicSequenceMinigame>("MusicSequenceMinigame")
        .Int("slots", 8, [](MusicSequenceMinigame& m, int v) { m.m_slotsCount = v; })
        .Float("resultTime", 1.0f, [](MusicSequenceMinigame& m, float v) { m.m_resultPresentationTime = v; });
}

}  // namespace Bustlefield::ParkFeatures
