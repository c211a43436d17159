/*
 * Builds a panel in code, sends the selected box id to the gacha service and turns the service's
 * callbacks into rows of text. Build and Construct come before Start, which leads to Wire at once
 * or upon the configuration event. Wire puts a relay in each of the service's four handlers,
 * subscribes to balance and mascot changes and fills the lists. From then on a press goes out
 * through the service, and its answer comes back through a relay that runs the earlier handler and
 * then the controller. Relays and controller share one Previous record; Dispose clears its owner
 * pointer, which cuts the controller off from relays that live on.
 */
#include "Game/devtools/GachaTest.h"

#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/core/log/DebugUtils.h"
#include "Game/economy/RewardInfo.h"
#include "Game/economy/gacha/GachaClientService.h"
#include "Game/economy/gacha/GachaRecords.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::Devtools {

namespace {
constexpr const char* kTag = "GachaTest";
// Over the park and its popups, under the cheat menu.
constexpr int kCanvasSortingOrder = 955;

// A missing list gives no texts, but a null entry inside a list becomes the word "null", so the
// number of texts still equals the number of rewards. The pick count shown for optional rewards
// relies on that.
std::vector<std::string> RewardTexts(const std::shared_ptr<Gacha::GachaBoxContentInfo::Rewards>& rewards) {
    std::vector<std::string> texts;
    if (rewards)
        for (const auto& reward : *rewards) texts.push_back(reward ? reward->Id : std::string("null"));
    return texts;
}

// Offsets and widths are chosen together so that columns meet without overlapping: at 230 wide,
// the pull row's columns at -350, -120 and 110 stand exactly one width apart. Widening one means
// moving its neighbours.
Engine::UI::Text* RowText(const char* name, Engine::Transform* parent, float x, float width) {
    auto* text = Popups::AddText(name, parent, {width, 36}, {x, 0}, 20);
    text->alignment = Engine::UI::TextAnchor::MiddleLeft;
    return text;
}

// Every row starts at the same spot, so rows in one container lie on top of each other until Stack
// spreads them.
Engine::GameObject* Row(const char* name, Engine::Transform* parent) {
    auto* row = Engine::UI::CreateUIObject(name, parent);
    Popups::Place(row, {940, 40}, {0, 0});
    return row;
}

// Stacks the container's active children from its top down.
void Stack(Engine::GameObject* container, float top, float step) {
    // The index advances only for an active child, so a hidden one leaves no gap: a top of 300 and
    // a step of 42 give 300, 258, 216. The RectTransform is used unchecked, so only UI objects
    // belong in these containers.
    int i = 0;
    for (auto* child : container->transform()->children())
        if (child->gameObject()->activeSelf())
            child->GetComponent<Engine::UI::RectTransform>()->anchoredPosition = {0, top - step * static_cast<float>(i++)};
}
}  // namespace

// ---- rows --------------------------------------------------------------------------------------

GachaTestPullResolution* GachaTestPullResolution::Build(Engine::Transform* parent) {
    auto* row = Row("PullResolution", parent);
    auto* c = row->AddComponent<GachaTestPullResolution>();
    c->m_poolIdText = RowText("PoolId", row->transform(), -350, 230);
    c->m_rewardIdText = RowText("RewardId", row->transform(), -120, 230);
    c->m_mascotIdText = RowText("MascotId", row->transform(), 110, 230);
    c->m_rewardContentText = RowText("RewardContent", row->transform(), 340, 240);
    return c;
}

// Needs the labels that Build creates; on a component added by other means the pointers are still
// null.
void GachaTestPullResolution::Setup(const std::string& poolId, const std::string& rewardId, const std::string& mascotId,
                                    const std::string& rewardContent) {
    m_poolIdText->SetText("<b>poolId</b>: " + poolId);
    m_rewardIdText->SetText("<b>rewardId</b>: " + rewardId);
    m_mascotIdText->SetText("<b>mascotId</b>: " + mascotId);
    m_rewardContentText->SetText("<b>rewardContent</b>: " + rewardContent);
}

GachaTestBoxContentInfo* GachaTestBoxContentInfo::Build(Engine::Transform* parent) {
    auto* row = Row("BoxContentInfo", parent);
    auto* c = row->AddComponent<GachaTestBoxContentInfo>();
    // The three labels reach down to y -100, past the row's own height of 40 and past Stack's step
    // of 44. The layout therefore works only as the sole row of its container, which
    // OnGachaContentInfoGot ensures by clearing the others first.
    c->m_gachaBoxIdText = Popups::AddText("GachaBoxId", row->transform(), {940, 36}, {0, 0}, 20);
    c->m_rewardsGuaranteedText = Popups::AddText("Guaranteed", row->transform(), {940, 36}, {0, -40}, 20);
    c->m_rewardsWithOptionsText = Popups::AddText("NotGuaranteed", row->transform(), {940, 72}, {0, -100}, 20);
    return c;
}

void GachaTestBoxContentInfo::Setup(const std::string& gachaBoxId, const Gacha::GachaBoxContentInfo& info) {
    m_gachaBoxIdText->SetText("<b>gachaBoxId</b>: " + gachaBoxId);
    m_rewardsGuaranteedText->SetText("<b>guaranteed</b>: " +
                                     Utilities::DebugUtils::PrintCollection(RewardTexts(info.rewardsGuaranteed), ", "));
    // A null list and an empty one look the same here, and both print []. Otherwise the heading
    // shows how many are picked out of how many: a count of 2 with five optional rewards reads
    // "pick 2/5".
    const auto optional = RewardTexts(info.rewardsNotGuaranteed);
    if (optional.empty())
        m_rewardsWithOptionsText->SetText("<b>not guaranteed:</b>[]");
    else
        m_rewardsWithOptionsText->SetText("<b>not guaranteed(pick " + std::to_string(info.countRewardsNotGuaranteedToPick) +
                                          "/" + std::to_string(optional.size()) +
                                          ")</b>: " + Utilities::DebugUtils::PrintCollection(optional, ", "));
}

GachaTestMascotProgress* GachaTestMascotProgress::Build(Engine::Transform* parent) {
    auto* row = Row("MascotProgress", parent);
    auto* c = row->AddComponent<GachaTestMascotProgress>();
    c->m_mascotIdText = RowText("MascotId", row->transform(), -240, 440);
    c->m_levelText = RowText("Level", row->transform(), 120, 200);
    c->m_shardsText = RowText("Shards", row->transform(), 340, 220);
    return c;
}

// Level and shards go through the same setters that the progress events use, so the wording stays
// the same after an update. The id and rarity are written only here.
void GachaTestMascotProgress::Setup(const std::string& mascotId, Gacha::Rarity rarity, int32_t level, int32_t shards) {
    m_mascotIdText->SetText(mascotId + " (" + std::string(Rewards::RarityName(rarity)) + ")");
    SetLevel(level);
    SetShards(shards);
}

void GachaTestMascotProgress::SetLevel(int32_t level) { m_levelText->SetText("level: " + std::to_string(level)); }
void GachaTestMascotProgress::SetShards(int32_t shards) { m_shardsText->SetText("shards: " + std::to_string(shards)); }

// ---- the controller ----------------------------------------------------------------------------

// What the service answered to before the scene, and the controller while it listens.
struct GachaTestController::Previous {
    // Any of these may be empty, as the service need not have had a handler at wiring; hence each
    // relay tests its function before calling it.
    std::function<void(const std::string&, std::shared_ptr<const Gacha::GachaResult>)> opened;
    std::function<void(const std::string&, Gacha::GachaResultError)> failOpening;
    std::function<void(const std::string&, std::shared_ptr<Gacha::GachaBoxContentInfo>)> contentGot;
    std::function<void(const std::string&, Gacha::GachaResultError)> failContent;
    // A plain pointer that doesn't keep the controller alive. Once it is null, a relay still held
    // somewhere keeps forwarding to the earlier handler and skips the scene.
    GachaTestController* owner = nullptr;
};

namespace {
// The handlers the controller puts in the service: the previous one first, then the scene's. Named types,
// so that the controller can tell at its end whether the service still holds them.
struct OpenedRelay {
    std::shared_ptr<GachaTestController::Previous> p;
    void operator()(const std::string& id, std::shared_ptr<const Gacha::GachaResult> r) const {
        if (p->opened) p->opened(id, r);
        // A null result still reaches the earlier handler but not the scene, because OnGachaOpened
        // takes a reference.
        if (p->owner && r) p->owner->OnGachaOpened(id, *r);
    }
};
struct FailOpeningRelay {
    std::shared_ptr<GachaTestController::Previous> p;
    void operator()(const std::string& id, Gacha::GachaResultError error) const {
        if (p->failOpening) p->failOpening(id, error);
        // The old rows go, so that a failed request isn't mistaken for the previous result. The
        // error itself isn't displayed.
        if (p->owner) p->owner->ClearResults();
    }
};
struct ContentRelay {
    std::shared_ptr<GachaTestController::Previous> p;
    void operator()(const std::string& id, std::shared_ptr<Gacha::GachaBoxContentInfo> info) const {
        if (p->contentGot) p->contentGot(id, info);
        if (p->owner && info) p->owner->OnGachaContentInfoGot(id, *info);
    }
};
struct FailContentRelay {
    std::shared_ptr<GachaTestController::Previous> p;
    void operator()(const std::string& id, Gacha::GachaResultError error) const {
        if (p->failContent) p->failContent(id, error);
        if (p->owner) p->owner->ClearResults();
    }
};
template <class Relay, class F>
bool Holds(const F& handler, const std::shared_ptr<GachaTestController::Previous>& p) {
    // std::function::target gives a pointer only if the stored callable has exactly the type
    // Relay, and null otherwise. The type alone would also match a relay of another controller, so
    // the shared record is compared too.
    const auto* relay = handler.template target<Relay>();
    return relay && relay->p == p;
}
}  // namespace

GachaTestController* GachaTestController::Build() {
    auto* canvas = Engine::UI::CreateCanvas("GachaTestCanvas", kCanvasSortingOrder);
    auto* panel = Engine::UI::CreateUIObject("GachaTestPanel", canvas->transform());
    Popups::Place(panel, {1000, 1600}, {0, 0});
    panel->AddComponent<Engine::UI::Image>()->color = Engine::Color(0.06f, 0.1f, 0.12f, 0.95f);
    auto* c = panel->AddComponent<GachaTestController>();
    auto* t = panel->transform();
    Popups::AddText("Title", t, {600, 60}, {-180, 740}, 36)->SetText("Gacha test");
    c->m_closeButton = Popups::AddButton("CloseButton", t, "Close", {200, 64}, {380, 740});
    c->m_previousBoxButton = Popups::AddButton("PreviousBox", t, "<", {80, 64}, {-440, 660});
    c->m_inputBoxIdText = Popups::AddText("BoxId", t, {560, 64}, {-110, 660}, 26);
    c->m_nextBoxButton = Popups::AddButton("NextBox", t, ">", {80, 64}, {220, 660});
    c->m_openGachaBoxButton = Popups::AddButton("OpenGachaBox", t, "Open", {200, 64}, {380, 660});
    c->m_getContentInfoButton = Popups::AddButton("GetContentInfo", t, "Contents", {200, 64}, {380, 580});
    c->m_goldText = Popups::AddText("Gold", t, {400, 50}, {-260, 580}, 26);
    c->m_gemsText = Popups::AddText("Gems", t, {400, 50}, {60, 580}, 26);
    c->m_gachaBoxResolutionContainer = Engine::UI::CreateUIObject("Results", t);
    Popups::Place(c->m_gachaBoxResolutionContainer, {940, 600}, {0, 220});
    c->m_gachaMascotProgressContainer = Engine::UI::CreateUIObject("Mascots", t);
    Popups::Place(c->m_gachaMascotProgressContainer, {940, 640}, {0, -440});
    return c;
}

// Only stores the pointers; the first use is in Start, so injection has to be finished by then.
void GachaTestController::Construct(Config* config, Mascot::IMascotsManager* mascotsManager,
                                    std::shared_ptr<Gacha::IGachaService> gachaService,
                                    Progress::IPlayerService* playerService,
                                    Currencies::IPlayerCurrencyManager* playerCurrencyManager) {
    m_config = config;
    m_mascotsManager = mascotsManager;
    m_gachaService = std::move(gachaService);
    m_playerService = playerService;
    m_playerCurrencyManager = playerCurrencyManager;
}

void GachaTestController::Start() {
    // Hooked up before the configuration is looked at, so the scene can be closed while it is
    // still waiting.
    m_closeButton->OnTap().AddListener([] { Engine::SceneManager::UnloadSceneAsync(kSceneName); });
    // Both the global flag and the injected configuration must agree before wiring at once. The
    // event path doesn't repeat this test, which is why Wire asks HasData again before reading the
    // sheets.
    if (Config::ConfigLoaded && m_config && m_config->HasData())
        Wire();
    else
        m_subscriptions.Listen<Configs::ConfigLoadedEvent>(this, &GachaTestController::OnConfigLoaded);
}

void GachaTestController::Wire() {
    // A further ConfigLoadedEvent must not wire again: it would add second tap listeners and rows,
    // and would store our own relays as the previous handlers, so that each answer reached the
    // controller twice.
    if (m_wired) return;
    m_wired = true;
    m_openGachaBoxButton->OnTap().AddListener([this] { OnClickOpenGachaBox(); });
    m_getContentInfoButton->OnTap().AddListener([this] { OnClickGetContentInfoButton(); });
    m_previousBoxButton->OnTap().AddListener([this] { SelectBox(-1); });
    m_nextBoxButton->OnTap().AddListener([this] { SelectBox(1); });
    m_listGachaBoxResolutionObjects.clear();

    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, "currencies", [this](GameEvents::CurrencyChanged&) { RefreshCurrencies(); });
    m_subscriptions.Listen<Mascot::UpdateMascotShardsProgressionEvent>(
        this, "shards", [this](Mascot::UpdateMascotShardsProgressionEvent& e) {
            // A mascot without a row is ignored. That includes events arriving before the rows are
            // built; their values are read from the saved progress further down.
            if (auto* row = MascotRow(e.mascotId)) row->SetShards(e.totalShards);
        });
    m_subscriptions.Listen<Mascot::UpdateMascotLevelEvent>(this, "level", [this](Mascot::UpdateMascotLevelEvent& e) {
        if (auto* row = MascotRow(e.mascotId)) row->SetLevel(e.newLevel);
    });
    if (m_gachaService) {
        // The copies must be taken before the four assignments below. A relay saved as its own
        // previous handler would call itself without end.
        m_previous = std::make_shared<Previous>(Previous{m_gachaService->GachaOpened, m_gachaService->FailOpeningGacha,
                                                         m_gachaService->GachaContentInfoGot,
                                                         m_gachaService->FailObtainingGachaContentInfo, this});
        m_gachaService->GachaOpened = OpenedRelay{m_previous};
        m_gachaService->FailOpeningGacha = FailOpeningRelay{m_previous};
        m_gachaService->GachaContentInfoGot = ContentRelay{m_previous};
        m_gachaService->FailObtainingGachaContentInfo = FailContentRelay{m_previous};
    }

    // One row per mascot of the catalogue, then the saved level and shards of each.
    if (m_config && m_config->HasData()) {
        for (const auto& row : m_config->Mascots()) {
            auto* line = GachaTestMascotProgress::Build(m_gachaMascotProgressContainer->transform());
            // Zeros are placeholders that stay visible when there is no player service to read
            // from.
            line->Setup(row.id, row.rarity, 0, 0);
            m_dictionaryGachaTestMascot.emplace_back(row.id, line);
        }
        if (m_playerService)
            for (const auto& row : m_config->Mascots())
                if (auto* line = MascotRow(row.id)) {
                    line->SetLevel(m_playerService->Progress().GetMascotLevel(row.id));
                    line->SetShards(m_playerService->Progress().GetTotalMascotShards(row.id));
                }
        Stack(m_gachaMascotProgressContainer, 300, 42);
        for (const auto& box : m_config->GachaBoxes()) m_boxIds.push_back(box.id);
    }
    // A step of 0 keeps index 0 and so shows the first box of the sheet. With no boxes it just
    // displays whatever m_inputBoxId already holds.
    SelectBox(0);
    RefreshCurrencies();
}

void GachaTestController::Dispose() {
    m_subscriptions.Clear();
    // Null when no service was wired or when Dispose has already run, so OnDestroy may follow an
    // explicit Dispose.
    if (!m_previous) return;
    // Comes before the handlers are put back, because a relay wrapped inside someone else's newer
    // handler isn't found by Holds and stays in use. It must stop reaching this controller all the
    // same.
    m_previous->owner = nullptr;
    // A handler the service took in meanwhile (its owner set up again) stays; ours give way to what was there.
    if (m_gachaService) {
        auto& s = *m_gachaService;
        if (Holds<OpenedRelay>(s.GachaOpened, m_previous)) s.GachaOpened = m_previous->opened;
        if (Holds<FailOpeningRelay>(s.FailOpeningGacha, m_previous)) s.FailOpeningGacha = m_previous->failOpening;
        if (Holds<ContentRelay>(s.GachaContentInfoGot, m_previous)) s.GachaContentInfoGot = m_previous->contentGot;
        if (Holds<FailContentRelay>(s.FailObtainingGachaContentInfo, m_previous))
            s.FailObtainingGachaContentInfo = m_previous->failContent;
    }
    // Let go last, since the lines above still copy from the record. Relays that remain elsewhere
    // keep it alive through their own shared pointer.
    m_previous.reset();
}

// A linear search over rows kept in sheet order. If an id occurs twice the first row wins, and an
// unknown id gives null, which callers must test.
GachaTestMascotProgress* GachaTestController::MascotRow(const std::string& id) const {
    for (const auto& [mascotId, row] : m_dictionaryGachaTestMascot)
        if (mascotId == id) return row;
    return nullptr;
}

void GachaTestController::SelectBox(int step) {
    if (!m_boxIds.empty()) {
        const int count = static_cast<int>(m_boxIds.size());
        // Wraps in both directions; count is added because % keeps the sign of a negative number
        // in C++. With 5 boxes, going back from 0 gives -1 % 5 = -1, then 4; going forward from 4
        // gives 5 % 5 = 0, then 5 % 5 = 0.
        m_boxIndex = ((m_boxIndex + step) % count + count) % count;
        m_inputBoxId = m_boxIds[static_cast<size_t>(m_boxIndex)];
    }
    m_inputBoxIdText->SetText(m_inputBoxId);
}

// Reads both balances afresh instead of using the event's content, so Wire and the CurrencyChanged
// listener can share it.
void GachaTestController::RefreshCurrencies() {
    if (!m_playerCurrencyManager) return;
    m_goldText->SetText("Gold: " + std::to_string(m_playerCurrencyManager->GetCurrency(Currencies::Currency::Gold)));
    m_gemsText->SetText("Gems: " + std::to_string(m_playerCurrencyManager->GetCurrency(Currencies::Currency::Gems)));
}

void GachaTestController::OnClickOpenGachaBox() {
    if (!m_gachaService) return;
    BFTLogger::Log("opening " + m_inputBoxId, kTag);
    // Nothing is returned here; the outcome arrives through the opened or failed relay.
    m_gachaService->OpenGacha(m_inputBoxId, Gacha::GachaOpenReason::Free);
}

void GachaTestController::OnClickGetContentInfoButton() {
    if (m_gachaService) m_gachaService->GetGachaContentInfo(m_inputBoxId);
}

void GachaTestController::ClearResults() {
    for (auto* row : m_listGachaBoxResolutionObjects) Engine::GameObject::Destroy(row);
    // Emptied together with the destruction, so that no row is destroyed twice and ResultRows
    // never hands out the old pointers.
    m_listGachaBoxResolutionObjects.clear();
}

void GachaTestController::OnGachaOpened(const std::string&, const Gacha::GachaResult& result) {
    ClearResults();
    for (const auto& reward : result.listRewardItems) {
        auto* row = GachaTestPullResolution::Build(m_gachaBoxResolutionContainer->transform());
        // A pull without reward info gets an empty reward id, while its other columns are still
        // filled.
        row->Setup(reward.poolId, reward.rewardInfo ? reward.rewardInfo->Id : std::string(), reward.mascotId, reward.ToString());
        m_listGachaBoxResolutionObjects.push_back(row->gameObject());
    }
    RefreshUI();
}

void GachaTestController::OnGachaContentInfoGot(const std::string& boxId, const Gacha::GachaBoxContentInfo& info) {
    ClearResults();
    auto* row = GachaTestBoxContentInfo::Build(m_gachaBoxResolutionContainer->transform());
    row->Setup(boxId, info);
    m_listGachaBoxResolutionObjects.push_back(row->gameObject());
    RefreshUI();
}

void GachaTestController::RefreshUI() { StartCoroutine(RefreshRoutine()); }

Engine::Routine GachaTestController::RefreshRoutine() {
    // The result rows are laid out again once the frame that made them has ended.
    co_await Engine::Wait::EndOfFrame();
    // The container is hidden while its rows move. Stack tests each child's own active flag, not
    // its parent's, so the rows still count and land at 260, 216, 172 and so on.
    m_gachaBoxResolutionContainer->SetActive(false);
    Stack(m_gachaBoxResolutionContainer, 260, 44);
    co_await Engine::Wait::EndOfFrame();
    // Runs may overlap when answers come quickly. Positions are computed from scratch each time,
    // so a repeated pass doesn't shift the rows further.
    m_gachaBoxResolutionContainer->SetActive(true);
}

void GachaTestInstaller::InstallBindings(Engine::DI::Container& c) {
    // The controller is looked up in the hierarchy, not constructed, so Build must have created it
    // before anything resolves it.
    c.Bind<GachaTestController>().FromComponentInHierarchy().AsSingle();
}

}  // namespace Bustlefield::Devtools
