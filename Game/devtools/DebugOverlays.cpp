/*
 * Implements small debugging components that sit on scene objects: a switch for the visitor
 * spawner, a gate for debug-only objects, a lifecycle logger, a language switcher and a loader of
 * attraction blocks. The engine's callbacks drive them: listeners are added in OnEnable or Start
 * and dropped in OnDisable or OnDestroy. They share no state with each other; each acts on the
 * scene, the localization module or the asset catalogue.
 */
#include "Game/devtools/DebugOverlays.h"

#include <execinfo.h>

#include <cstdlib>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/World.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Devtools {

namespace {
constexpr const char* kLanguageNameId = "STR_LANGUAGE_NAME";

// Only the exact text "1" turns debug on; a missing key or "true" counts as off.
bool DebugConfigured() { return Qn::GlobalDate::getCustomConfigXmlByKey("debug") == "1"; }

std::string CallStack() {
    void* frames[32];
    const int n = ::backtrace(frames, 32);
    std::string out;
    char** names = ::backtrace_symbols(frames, n);
    if (!names) return out;
    // Frame 0 is this function itself, so the listing starts at its caller.
    for (int i = 1; i < n; ++i) {
        out += "\n  ";
        out += names[i];
    }
    // backtrace_symbols allocates one block for the array and its strings, so a single free
    // releases everything.
    std::free(names);
    return out;
}
}  // namespace

// ---- spawner switch ----------------------------------------------------------------------

void ObjectSpawnerToggle::FindSpawner() {
    // Cleared first, so a search without a hit leaves no spawner held.
    m_spawner = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects()) {
        if (go->IsDestroyed() || go->IsPendingDestroy()) continue;
        if (auto* spawner = go->GetComponent<Visitors::VisitorSpawner>()) {
            m_spawner = spawner;
            return;
        }
    }
}

void ObjectSpawnerToggle::Awake() {
    FindSpawner();
    m_toggle = GetComponent<Engine::UI::Toggle>();
}

void ObjectSpawnerToggle::OnEnable() {
    if (!m_toggle) return;
    // The value itself is not read: each change flips the spawner.
    m_toggle->onValueChanged.push_back([this](bool) {
        // Searches again if none is held, for instance when the spawner appeared after Awake.
        if (!m_spawner) FindSpawner();
        if (auto* spawner = m_spawner.Get()) spawner->SetEnabled(!spawner->enabled());
    });
}

void ObjectSpawnerToggle::OnDisable() {
    // Empties the toggle's whole listener list. A listener left behind would join the one the next
    // OnEnable adds, and two flips per change would cancel out.
    if (m_toggle) m_toggle->onValueChanged.clear();
}

// ---- debug objects -------------------------------------------------------------------------

void DebugObjectDeactivator::Start() {
    const bool debug = DebugConfigured();
    // Only ever switches its own object off, while debugButton is set both ways.
    if (!debug) gameObject()->SetActive(false);
    if (debugButton) debugButton->SetActive(debug);
}

// ---- lifecycle logger ----------------------------------------------------------------------

std::string SceneObjectFlowLogger::HierarchyText() const {
    if (!m_printSceneHierarchy) return {};
    std::vector<const Engine::GameObject*> chain;
    // Collected from this object up to the root, then printed in reverse: Button under Panel under
    // Root gives "sceneHierarchy=Root>Panel>Button,".
    for (const Engine::Transform* t = transform(); t; t = t->parent()) chain.push_back(t->gameObject());
    std::string text = "sceneHierarchy=";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) text += ">";
        text += (*it)->name();
    }
    return text + ",";
}

void SceneObjectFlowLogger::Write(const char* callback) const {
    BFTLogger::Log([&] {
        return "[" + gameObject()->name() + "] " + callback + ": " + HierarchyText() + " stack = " + CallStack();
    });
}

// ---- language switcher ---------------------------------------------------------------------

void LocalizationDebug::OnEnable() {
    VModules::Localization::Localization::StartListeningForChanges(
        kLanguageNameId, VModules::Localization::TextListener::Of(this, &LocalizationDebug::OnLanguageName));
}

void LocalizationDebug::OnDisable() {
    VModules::Localization::Localization::StopListeningForChanges(
        kLanguageNameId, VModules::Localization::TextListener::Of(this, &LocalizationDebug::OnLanguageName));
}

// The translated name only signals that the language changed; the label shows the language's id,
// or nothing when no language is set.
void LocalizationDebug::OnLanguageName(const std::string&) {
    const auto language = VModules::Localization::Localization::language();
    if (m_label) m_label->SetText(language ? language->id : std::string());
}

void LocalizationDebug::OnLocalizationPress() {
    if (m_localizationManager) m_localizationManager->CycleLanguage();
}

void LocalizationDebug::OnSetIdentifiers() {
    // The mode is tracked here in m_ids, not read back from the localization module.
    const bool wasOn = m_ids;
    m_ids = !m_ids;
    if (wasOn)
        VModules::Localization::Localization::StopDebugMode();
    else
        VModules::Localization::Localization::StartDebugMode(VModules::Localization::DebugMode::IDENTIFIERS);
}

// ---- attraction template loader -----------------------------------------------------------------

const std::vector<std::string>& Test::BlockAddresses() {
    // The order here is the order in which presses load the blocks.
    static const std::vector<std::string> addresses = {
        "AttractionBlocks/BullLL",         "AttractionBlocks/BumperML",       "AttractionBlocks/CarouselLL",
        "AttractionBlocks/ChineseDragonLL", "AttractionBlocks/CinemaML",      "AttractionBlocks/ClownML",
        "AttractionBlocks/DragonML",       "AttractionBlocks/FrankensteinML", "AttractionBlocks/GoldRushLL",
        "AttractionBlocks/HauntedHouseLL", "AttractionBlocks/HulaDanceML",    "AttractionBlocks/KrakenML",
        "AttractionBlocks/LuckyCatML"};
    return addresses;
}

void Test::Start() {
    urls = BlockAddresses();
    m_taps.Clear();
    m_taps.Listen(btn, [this] { OnPress(); });
}

// The tap listener captures this object, so it must go before the object does.
void Test::OnDestroy() {
    m_taps.Clear();
}

void Test::OnPress() {
    // Past the last block there is nothing more to load.
    if (flag < 0 || flag >= static_cast<int32_t>(urls.size())) {
        BFTLogger::LogWarning("[Test] every attraction block is loaded already", "Debug");
        return;
    }
    StartCoroutine(Load(urls[static_cast<size_t>(flag)]));
    // Advances without waiting for the load, so quick presses request different blocks and a
    // failed one is not retried. With 13 addresses, flag 0 to 12 each load one; at 13 a press only
    // logs the warning.
    ++flag;
}

// The address is taken by value because the routine goes on after OnPress has returned.
Engine::Routine Test::Load(std::string address) {
    auto handle = Engine::Assets::Catalogue::LoadAssetAsync(address);
    // Waits at least one frame, even if the handle is done at once.
    do {
        co_await Engine::Wait::NextFrame();
    } while (!handle.IsDone());
    auto prefab = Engine::Assets::ResultOf<Engine::Assets::Prefab>(handle);
    if (!prefab) {
        BFTLogger::LogError("[Test] the attraction block " + address + " did not load", "Debug");
        Engine::Assets::Catalogue::Release(handle);
        co_return;
    }
    if (auto* copy = prefab->Instantiate(nullptr)) {
        copy->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
        m_placed.emplace_back(copy);
    }
    // Released only after the copy is made; the failure path above releases the handle itself.
    Engine::Assets::Catalogue::Release(handle);
}

}  // namespace Bustlefield::Devtools
