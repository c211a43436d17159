/*
 * Checks how effects are pooled and who triggers them. VFXPool places an instance under an anchor
 * and takes it back after a delay, while ObjectPool lends out PoolableBehaviour components by
 * template; VFXShow, PoolHelper and VfxController sit on top and react to enabling or to raised
 * events. Templates come from the Catalogue, from prefabs built in the test, or from JSON files.
 * Time moves only when a test runs the world, so each return can be pinned between two moments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/services/sceneutils/ParkProps.h"
#include "Game/services/vfx/PoolHelper.h"
#include "Game/services/vfx/VFXPool.h"
#include "Game/services/vfx/VfxController.h"
#include "Game/core/faces/ICurrencyViewFactory.h"
#include "Game/config/Config.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/ui/Modal.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

using namespace Engine;
using namespace Bustlefield::VFX;
using Engine::Assets::Catalogue;
using Engine::Assets::Prefab;
using VEventManager::EventManager;
using VModules::ObjectManager::ObjectPool;
using VModules::ObjectManager::PoolableBehaviour;
namespace C = Bustlefield::Currencies;

namespace {

constexpr const char* Burst = "Effects/BuildBurst";  // a one-second particle burst
// Counts how often the Burst template has been built, which tells a reused instance from a new
// one.
int g_built = 0;

void RegisterTemplates() {
    Catalogue::RegisterPrefab(Burst, [](Transform* parent) {
        ++g_built;
        auto* go = GameObject::Create("BuildBurst", parent);
        auto* particles = go->AddComponent<ParticleSystem>();
        // The pool waits 1.1 times this duration before taking the instance back, so the return
        // falls at 1.1 s. The run lengths in the tests below are chosen around that moment.
        particles->main.duration = 1;
        particles->main.loop = false;
        return go;
    });
}

class Effects : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // The catalogue is static and may hold entries from another test, so it is emptied before
        // this fixture's template goes in.
        Catalogue::Reset();
        RegisterTemplates();
        g_built = 0;
    }
    void TearDown() override {
        // The pools are static and refer to objects in the world, so they are emptied while those
        // objects still exist.
        ObjectPool::Clear();
        World::Instance().Reset();
        Catalogue::Reset();
    }
    // Makes a fresh parent for an effect. By default the object is named like the effect's
    // address, the convention that VFXShow relies on.
    Transform* Anchor(const std::string& name = Burst) { return GameObject::Create(name)->transform(); }
};

}  // namespace

TEST_F(Effects, TwoQuickPlaysMakeTwoInstancesThatBothReturnOnceAndALaterPlayReusesOne) {
    auto* pool = VFXPool::Instance();
    EXPECT_EQ(pool->gameObject()->name(), "VFXPool");
    auto* first = Anchor();
    auto* second = Anchor();
    // With true the wait comes from the effect's own particle duration and the last argument is
    // not used. With false the last argument is the wait in seconds.
    pool->PlayVFX(Burst, first, true, 0);
    pool->PlayVFX(Burst, second, true, 0);
    ASSERT_EQ(first->childCount(), 1);
    ASSERT_EQ(second->childCount(), 1);
    auto* a = first->GetChild(0)->gameObject();
    auto* b = second->GetChild(0)->gameObject();
    EXPECT_NE(a, b);
    EXPECT_EQ(g_built, 2);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_TRUE(a->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(pool->FreeCount(Burst), 0u);  // in use: not on the free list

    World::Instance().RunSeconds(1.05);  // the duration, not yet times 1.1
    EXPECT_EQ(pool->FreeCount(Burst), 0u);
    // Now at 1.15 s, just past the return at 1.1 s.
    World::Instance().RunSeconds(0.1);
    // Instances join the free list in the order they came back, and the later play takes from its
    // front.
    EXPECT_EQ(pool->FreeInstances(Burst), (std::vector<GameObject*>{a, b}));
    // A returned instance moves under the pool's inactive holder for its address, so it leaves the
    // anchor's children and is hidden without being destroyed.
    EXPECT_EQ(a->transform()->parent(), pool->Holder(Burst)->transform());
    EXPECT_FALSE(pool->Holder(Burst)->activeSelf());
    EXPECT_FALSE(a->activeInHierarchy());  // hidden by its holder
    // Long enough for a second return, if one had been scheduled, to put an instance on the list
    // twice.
    World::Instance().RunSeconds(3);
    EXPECT_EQ(pool->FreeCount(Burst), 2u);  // each returned exactly once

    pool->PlayVFX(Burst, first, true, 0);
    EXPECT_EQ(g_built, 2);
    EXPECT_EQ(first->GetChild(0)->gameObject(), a);  // the first free one
    EXPECT_EQ(pool->FreeInstances(Burst), (std::vector<GameObject*>{b}));
    EXPECT_TRUE(a->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(Effects, TheReturnWaitsInGameTimeOrForTheGivenDuration) {
    auto* pool = VFXPool::Instance();
    // At half speed the 1.1 s of game time take 2.2 s of real time, so the instance is still out
    // at 2.1 s and back at 2.3 s.
    Time::SetTimeScale(0.5f);
    pool->PlayVFX(Burst, Anchor(), true, 0);
    World::Instance().RunSeconds(2.1);  // 1.05 s of game time
    EXPECT_EQ(pool->FreeCount(Burst), 0u);
    World::Instance().RunSeconds(0.2);
    EXPECT_EQ(pool->FreeCount(Burst), 1u);

    Time::SetTimeScale(1);
    // This play takes the instance freed above, which is why the free count drops to zero again
    // before the 0.25 s wait ends.
    pool->PlayVFX(Burst, Anchor(), false, 0.25f);
    World::Instance().RunSeconds(0.2);
    EXPECT_EQ(pool->FreeCount(Burst), 0u);
    World::Instance().RunSeconds(0.1);
    EXPECT_EQ(pool->FreeCount(Burst), 1u);
}

TEST_F(Effects, AnAnchorDestroyedBeforeTheReturnTakesItsInstanceAlong) {
    auto* pool = VFXPool::Instance();
    auto* anchor = Anchor();
    pool->PlayVFX(Burst, anchor, true, 0);
    // A Ref turns false once its object is destroyed; a plain pointer would give no sign of it.
    Ref<GameObject> instance(anchor->GetChild(0)->gameObject());
    GameObject::Destroy(anchor->gameObject());
    // Runs past 1.1 s, when the pending return comes due for an instance that no longer exists. It
    // must not add the dead object to the free list.
    World::Instance().RunSeconds(2);
    EXPECT_FALSE(instance);
    EXPECT_EQ(pool->FreeCount(Burst), 0u);
    pool->PlayVFX(Burst, Anchor(), true, 0);  // a fresh one is made
    EXPECT_EQ(g_built, 2);
}

TEST_F(Effects, ManualPlaysNeedAParentAndATemplateAndReturnOnce) {
    auto* pool = VFXPool::Instance();
    // Without a parent the result is null, although the template exists.
    EXPECT_EQ(pool->PlayEffect(Burst, nullptr), nullptr);
    // Must exist before the failing call, since it can hold only what is logged while it is alive.
    Log::Capture log;
    EXPECT_EQ(pool->PlayEffect("Effects/Missing", Anchor("Effects/Missing")), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "No effect template at \"Effects/Missing\""));
    pool->PlayVFX("Effects/Missing", nullptr, true, 0);  // nothing, no crash

    auto* anchor = Anchor();
    // Unlike PlayVFX, no return is scheduled here: the caller keeps the instance until it hands it
    // back through RecycleEffect.
    auto* aura = pool->PlayEffect(Burst, anchor);
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->transform()->parent(), anchor);
    EXPECT_TRUE(aura->activeSelf());
    EXPECT_FALSE(aura->GetComponent<ParticleSystem>()->isPlaying());  // placed, not played
    pool->RecycleEffect(Burst, aura);
    pool->RecycleEffect(Burst, aura);  // a second return must not list it twice
    EXPECT_EQ(pool->FreeCount(Burst), 1u);
    // A double entry from the two returns would make the next two calls hand out the same object
    // to two users.
    EXPECT_EQ(pool->PlayEffect(Burst, anchor), aura);
    EXPECT_NE(pool->PlayEffect(Burst, anchor), aura);  // in use again: a new one
}

TEST_F(Effects, AFreeInstanceDestroyedWhileWaitingIsNeverHandedOut) {
    auto* pool = VFXPool::Instance();
    auto* aura = pool->PlayEffect(Burst, Anchor());
    pool->RecycleEffect(Burst, aura);
    // Destroyed from outside while it sits on the free list, so the pool hears nothing of it. The
    // next play has to skip the dead entry and build anew, taking g_built from 1 to 2.
    GameObject::Destroy(aura);
    World::Instance().RunFrame();
    auto* next = pool->PlayEffect(Burst, Anchor());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
    EXPECT_EQ(g_built, 2);
}

TEST_F(Effects, AShowPlaysTheEffectNamedLikeItsObjectWheneverEnabled) {
    auto* anchor = GameObject::Create(Burst);
    // The object is already active, so adding the component enables it at once and the effect is
    // there before any frame has run.
    anchor->AddComponent<VFXShow>();
    ASSERT_EQ(anchor->transform()->childCount(), 1);
    // Past the return at 1.1 s, so the anchor is empty and the instance waits on the free list for
    // the next enabling.
    World::Instance().RunSeconds(1.2);
    EXPECT_EQ(anchor->transform()->childCount(), 0);
    EXPECT_EQ(VFXPool::Instance()->FreeCount(Burst), 1u);
    anchor->SetActive(false);
    // Switching the object on again plays the effect once more, with the pooled instance: g_built
    // stays at 1.
    anchor->SetActive(true);
    EXPECT_EQ(anchor->transform()->childCount(), 1);
    EXPECT_EQ(g_built, 1);
}

// ---- pooled scene components ---------------------------------------------------

namespace {
// Adds nothing to its base; it only gives the pool a concrete component type to look for on the
// built object.
class Floating : public PoolableBehaviour {};
std::shared_ptr<const Prefab> FloatingTemplate(const std::string& address) {
    // The address is captured by value because the builder runs later, each time the pool needs a
    // new instance, when the caller's string may be gone.
    return std::make_shared<Prefab>(address, [address](Transform* parent) {
        auto* go = GameObject::Create(address, parent);
        go->AddComponent<Floating>();
        return go;
    });
}
}  // namespace

TEST_F(Effects, LeavingTheParkReturnsTheActivePooledComponentsAndARestartEmptiesThePool) {
    auto* helperObject = GameObject::Create("PoolHelper");
    auto* helper = helperObject->AddComponent<PoolHelper>();
    // The container is static and set as soon as the component is added, so pooled objects can be
    // requested under it straight away.
    ASSERT_EQ(PoolHelper::container(), helperObject->transform());
    auto floating = FloatingTemplate("Floating");
    auto* one = ObjectPool::Get<Floating>(floating, PoolHelper::container());
    auto* two = ObjectPool::Get<Floating>(floating, PoolHelper::container());
    auto id = ObjectPool::TemplateId(floating);
    EXPECT_EQ(ObjectPool::InUseCount(id), 2u);

    // Leaving a park hands back what is in use but keeps the pool, so both components move from in
    // use to free.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_EQ(ObjectPool::InUseCount(id), 0u);
    EXPECT_EQ(ObjectPool::FreeCount(id), 2u);
    EXPECT_TRUE(one->isInPool && two->isInPool);

    // Takes one component out again, so that the restart meets a pool with both a used and a free
    // entry.
    ObjectPool::Get<Floating>(floating, PoolHelper::container());
    EventManager::Instance().Raise(Bustlefield::Lifecycle::RetryConnectionEvent());
    // A restart removes the whole pool for the template and does not merely return its components.
    EXPECT_FALSE(ObjectPool::HasPool(id));

    // Disabled, it hears neither.
    auto* three = ObjectPool::Get<Floating>(floating, PoolHelper::container());
    // Disabling must drop both event subscriptions. The component fetched just before stays out
    // after the park event, which shows that it was not heard.
    helper->SetEnabled(false);
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_FALSE(three->isInPool);
}

// ---- collect particles -------------------------------------------------------------

namespace {
// The ledger over a park whose soft currency is Emeralds.
class EmeraldsPark : public Bustlefield::ParksSystem::ICurrentParkProvider {
public:
    // Must equal the park id in EmeraldsConfig, since the soft currency is looked up through it.
    std::optional<std::string> CurrentParkId() const override { return "emerald_park"; }
};
std::shared_ptr<Config> EmeraldsConfig() {
    auto config = std::make_shared<Config>();
    config->UpdateConfig(Config::ConfigDataNew::FromJson(R"({"parks": [{"id": "emerald_park", "softCurrency": 2}]})"));
    return config;
}
class Views : public C::ICurrencyViewFactory {
public:
    std::map<C::Currency, C::CurrencyVisualItem> items;
    // Gives null for a currency without an entry. The pointers lead into a std::map, whose
    // elements stay put when others are added.
    const C::CurrencyVisualItem* GetCurrencyItem(C::Currency c) const override {
        auto it = items.find(c);
        return it == items.end() ? nullptr : &it->second;
    }
};
}  // namespace

TEST_F(Effects, OfflineIncomeAndExpansionTokensThrowTheirParticles) {
    auto views = std::make_shared<Views>();
    auto emeralds = FloatingTemplate("EmeraldsCollect");
    views->items[C::Currency::Emeralds].collectCurrencyUI = emeralds;
    // Gold has a template of its own, so a controller that ignored the park's soft currency and
    // fell back to Gold would throw the wrong object.
    views->items[C::Currency::Gold].collectCurrencyUI = FloatingTemplate("GoldCollect");
    // Registered by address because this template is reached through an AssetReference, while the
    // currency templates are passed as prefabs directly.
    Catalogue::RegisterPrefab("UI/TokensCollect", [](Transform* parent) {
        auto* go = GameObject::Create("TokensCollect", parent);
        go->AddComponent<Floating>();
        return go;
    });
    auto templates = std::make_shared<GameTemplates>();
    templates->tokensCollectParticlesUI = Assets::AssetReference("UI/TokensCollect");

    auto* modal = GameObject::Create("Modal")->AddComponent<Bustlefield::Popups::ModalManager>();
    auto* hud = GameObject::Create("HUD");
    auto* controller = hud->AddComponent<VfxController>();
    EmeraldsPark park;
    auto config = EmeraldsConfig();
    // The ledger gets the park and the config as plain pointers, so the two locals must stay alive
    // while the events below are raised.
    controller->Construct(views, std::make_shared<C::PlayerCurrencyManager>(nullptr, &park, config.get()));
    controller->SetTemplatesSource([templates] { return templates; });

    auto raise = [](C::CurrencyReason reason) {
        EventManager::Instance().Raise(GameEvents::CurrencyChanged{
            .parkId = "main", .currency = C::Currency::Emeralds, .delta = 100, .reason = reason, .metadata = nullptr});
    };
    raise(C::CurrencyReason::OfflineIncomeGemsMultiplied);  // any other reason: nothing
    // Its expansion flag is left at the default, the case in which the controller throws nothing.
    GameEvents::ShowTokenFeedback noExpansion;
    EventManager::Instance().Raise(noExpansion);
    EXPECT_EQ(hud->transform()->childCount(), 0);
    EXPECT_FALSE(modal->PlayLongHideAnimation());

    raise(C::CurrencyReason::OfflineIncome);
    // Throwing the income particles also switches the modal manager to its long hide animation;
    // the check before the raise shows that it was off.
    EXPECT_TRUE(modal->PlayLongHideAnimation());
    ASSERT_EQ(hud->transform()->childCount(), 1);
    EXPECT_EQ(hud->transform()->GetChild(0)->gameObject()->name(), "EmeraldsCollect");  // the park's soft currency
    EXPECT_EQ(ObjectPool::InUseCount(ObjectPool::TemplateId(emeralds)), 1u);

    GameEvents::ShowTokenFeedback tokens;
    tokens.expansion = true;
    EventManager::Instance().Raise(tokens);
    EventManager::Instance().Raise(tokens);
    // One income throw plus two token throws. Children are appended, so index 0 is the emeralds
    // and index 1 the first tokens object.
    ASSERT_EQ(hud->transform()->childCount(), 3);
    EXPECT_EQ(hud->transform()->GetChild(1)->gameObject()->name(), "TokensCollect");
    // One template for every throw: one pool, not one per raise.
    auto* thrown = hud->transform()->GetChild(1)->gameObject()->GetComponent<Floating>();
    // Both token throws count under one template id. Were the reference loaded into a new template
    // on each raise, this would be 1.
    EXPECT_EQ(ObjectPool::InUseCount(thrown->templateId), 2u);
}

TEST_F(Effects, AnEffectTemplateFileIsPlayedAndReturnedLikeAnyOther) {
    // An effect authored as data: Data/Templates/<name>.json.
    const std::string previous = Paths::DataDir();
    auto data = std::filesystem::temp_directory_path() / "bf-vfx-template-file";
    // Clears what an earlier, interrupted run may have left in the shared temporary directory.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "Templates/Effects");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything reads it.
    std::ofstream(data / "Templates/Effects/Confetti.json") << R"({"format": 1, "root": {"name": "Confetti",
        "components": [{"kind": "ParticleSystem", "duration": 0.5, "loop": false, "rateOverTime": 0,
                        "bursts": [[0, 12]]}]}})";
    // The data directory is process-wide, so the previous one is kept and put back at the end.
    Paths::SetDataDir(data.string());
    // The JSON names its component by kind, so the kinds have to be registered before the template
    // is loaded.
    SceneKinds::RegisterEngineKinds();

    auto* pool = VFXPool::Instance();
    auto* anchor = Anchor("Effects/Confetti");
    pool->PlayVFX("Effects/Confetti", anchor, true, 0);
    ASSERT_EQ(anchor->childCount(), 1);
    auto* effect = anchor->GetChild(0)->gameObject();
    auto* particles = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FLOAT_EQ(particles->main.duration, 0.5f);
    EXPECT_TRUE(particles->isPlaying());
    World::Instance().RunSeconds(0.6);  // past 0.5 x 1.1
    EXPECT_EQ(pool->FreeInstances("Effects/Confetti"), (std::vector<GameObject*>{effect}));

    Paths::SetDataDir(previous);
    std::filesystem::remove_all(data);
}

TEST_F(Effects, EveryShippedSharedEffectTemplateIsAnObjectTemplateWithParticles) {
    // Both sets of kinds are registered before the first load, since the shipped templates are
    // built from components named in their files.
    SceneKinds::RegisterEngineKinds();
    Bustlefield::Utilities::RegisterParkPropKinds();
    auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
    ASSERT_NE(templates, nullptr);
    // The tutorial's arrow is the one the game builds in code; every burst is authored under Data/Templates.
    const std::vector<std::pair<const char*, const Assets::AssetReference*>> bursts = {
        {"goldCollectParticles", &templates->goldCollectParticles},
        {"gemsCollectParticles", &templates->gemsCollectParticles},
        {"tokensCollectParticles", &templates->tokensCollectParticles},
        {"tokensCollectParticlesUI", &templates->tokensCollectParticlesUI},
        {"parkExpansionParticles", &templates->parkExpansionParticles},
        {"attractionUpgrade", &templates->attractionUpgrade},
        {"attractionConstructionFinished", &templates->attractionConstructionFinished},
        {"attractionEvolveReveal", &templates->attractionEvolveReveal}};
    // The field name goes into each message, because one loop covers all the references and the
    // failing one could not be told otherwise.
    for (const auto& [field, reference] : bursts) {
        ASSERT_TRUE(reference->RuntimeKeyIsValid()) << field;
        auto prefab = Assets::LoadNow<Prefab>(reference->address());
        ASSERT_NE(prefab, nullptr) << field << " at " << reference->address();
        auto* effect = prefab->Instantiate(nullptr);
        ASSERT_NE(effect, nullptr) << field;
        EXPECT_FALSE(effect->GetComponentsInChildren<ParticleSystem>(true).empty()) << field;
    }
    // The one thrown over the HUD by the object pool returns itself once played.
    auto ui = Assets::LoadNow<Prefab>(templates->tokensCollectParticlesUI.address());
    // Asked for by the base class, so whatever poolable component the shipped template carries
    // will do.
    auto* thrown = ObjectPool::Get<PoolableBehaviour>(ui, Anchor("HUD"));
    ASSERT_NE(thrown, nullptr);
    // Nothing here returns the object, so it must have gone back to the pool by itself within the
    // 3 s.
    World::Instance().RunSeconds(3);
    EXPECT_TRUE(thrown->isInPool);
}
