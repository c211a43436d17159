/*
 * Builds the ranking popup in code, switches its title between the two pages and fills the list
 * from a server reply. Data runs from GameSystemGetRankList through RankList::FromJson to
 * ShowWorldRank, which fills the player's own row at once and leaves the other rows to the AddRows
 * coroutine. Scrolling belongs to the RankListView that Build puts on the body; it picks up new
 * rows because it lays out the list's children again each frame. Construct has to supply the
 * user-data server first, as no request is sent without it.
 */
#include "Game/screens/ranking/RankPopUp.h"
#include "VModules/Localization/TextKeys.h"
#include "VModules/Localization/Tr.h"

#include "Engine/Core/Ref.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/platform_bridge/TjManager.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/screens/ranking/RankListView.h"

namespace Qn {

using namespace Engine::UI;

namespace {
RectTransform* RectOf(Engine::GameObject* go) { return go->GetComponent<RectTransform>(); }

// A null group leaves the toggle on its own. Otherwise the link is made both ways: the toggle
// keeps the group and the group registers the toggle.
Toggle* AddPageToggle(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                      const std::string& label, ToggleGroup* group) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = RectOf(go);
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->anchoredPosition = position;
    rect->sizeDelta = {300, 100};
    auto* background = go->AddComponent<Image>();
    background->color = Engine::Color(0.8f, 0.7f, 0.5f, 1);
    auto* toggle = go->AddComponent<Toggle>();
    auto* on = CreateUIObject("Checkmark", go->transform());
    RectOf(on)->Stretch();
    on->AddComponent<Image>()->color = Engine::Color(0.95f, 0.6f, 0.2f, 1);
    on->SetActive(false);  // shown while the toggle is on
    toggle->graphic = on;
    auto* text = CreateUIObject("Label", go->transform());
    RectOf(text)->Stretch();
    text->AddComponent<Text>()->SetText(label);
    toggle->group = group;
    if (group) group->Register(toggle);
    return toggle;
}

Button* AddButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                  Engine::Vector2 size, const std::string& label) {
    auto* go = CreateUIObject(name, parent);
    auto* rect = RectOf(go);
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    go->AddComponent<Image>()->color = Engine::Color(0.36f, 0.74f, 0.32f, 1);
    auto* button = go->AddComponent<Button>();
    auto* text = CreateUIObject("Label", go->transform());
    RectOf(text)->Stretch();
    auto* t = text->AddComponent<Text>();
    t->SetText(label);
    t->fontSize = 40;
    return button;
}
}  // namespace

RankPopUp* RankPopUp::Build(Engine::Transform* parent) {
    auto* root = CreateUIObject("RankPopUp", parent);
    RectOf(root)->Stretch();
    auto* panel = CreateUIObject("Panel", root->transform());
    RectOf(panel)->sizeDelta = {980, 1500};
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = "ui_popup_panel";
    panelImage->color = Engine::Color(0.97f, 0.93f, 0.82f, 1);

    auto* popup = root->AddComponent<RankPopUp>();

    auto* title = CreateUIObject("Title", panel->transform());
    auto* titleRect = RectOf(title);
    titleRect->anchorMin = titleRect->anchorMax = {0.5f, 1};
    titleRect->anchoredPosition = {0, -70};
    titleRect->sizeDelta = {700, 90};
    popup->text_rank_title = title->AddComponent<Text>();
    popup->text_rank_title->fontSize = 52;
    popup->text_rank_title->SetText(VModules::Localization::Tr(kFriendTitle));

    auto* group = panel->AddComponent<ToggleGroup>();
    popup->toggle_world = AddPageToggle("Toggle_World", panel->transform(), {-170, -180}, VModules::Localization::Tr(kWorldTitle), group);
    popup->toggle_friend = AddPageToggle("Toggle_Friend", panel->transform(), {170, -180}, VModules::Localization::Tr(kFriendTitle), group);
    // The friend page is the one selected when the popup opens.
    popup->toggle_friend->SetIsOn(true, false);

    auto* body = CreateUIObject("RankBody", panel->transform());
    auto* bodyRect = RectOf(body);
    bodyRect->anchoredPosition = {0, 0};
    bodyRect->sizeDelta = {940, 860};
    popup->RankBody = body->AddComponent<Image>();
    popup->RankBody->color = Engine::Color(0.9f, 0.85f, 0.72f, 1);

    // This object may hold nothing but player rows: RankListView places every child by its index
    // and CopiedRows counts them, so any other child would take up a row's place and spoil the
    // count.
    auto* list = CreateUIObject("List", body->transform());
    RectOf(list)->Stretch();
    popup->otherRankParent = list->transform();
    auto* view = body->AddComponent<RankListView>();
    view->content = RectOf(list);
    // Has to match the body's height, since the scroll limit is computed from it: 860 at the
    // default step of 140 fits six rows (840).
    view->viewportHeight = bodyRect->sizeDelta.y;
    // The template sits beside the list, under the body, so it is neither scrolled nor counted.
    popup->otherRankInfo = WorldRankItem::Build("RankItem", body->transform());
    popup->otherRankInfo->gameObject()->SetActive(false);

    popup->selfRankInfo = WorldRankItem::Build("SelfRankItem", panel->transform());
    auto* selfRect = RectOf(popup->selfRankInfo->gameObject());
    selfRect->anchorMin = selfRect->anchorMax = {0.5f, 0};
    selfRect->anchoredPosition = {0, 230};

    popup->btnClose = AddButton("BtnClose", panel->transform(), {1, 1}, {-60, -60}, {90, 90}, "X");
    popup->btnShare = AddButton("BtnShare", panel->transform(), {0.5f, 0}, {0, 90}, {360, 110}, VModules::Localization::Tr(TextKeys::GACHA_SUMUP_SHARE));

    // Bound after the friend toggle was switched on, so building the popup runs no page handler;
    // that is why the title was given the friend text directly.
    popup->toggle_world->onValueChanged.push_back([popup](bool on) { popup->OnToggleWorld(on); });
    popup->toggle_friend->onValueChanged.push_back([popup](bool on) { popup->OnToggleFriend(on); });
    return popup;
}

// Empty when no login was injected; a list request then goes out with an empty id.
std::string RankPopUp::LoginId() const {
    return m_login ? m_login->LoginId() : std::string();
}

// The button listeners last from show to hide. Without the removal in OnHide each reopening would
// add another pair, and one tap would run its handler several times. The toggle listeners from
// Build stay bound throughout.
void RankPopUp::OnShow() {
    if (btnClose) btnClose->onClick.AddListener([this] { OnClickClose(); });
    if (btnShare) btnShare->onClick.AddListener([this] { OnClickShare(); });
    openFriendRank = true;
}

void RankPopUp::OnHide() {
    if (btnClose) btnClose->onClick.RemoveAllListeners();
    if (btnShare) btnShare->onClick.RemoveAllListeners();
}

void RankPopUp::OnToggleWorld(bool isOn) {
    if (isOn) OnSelectWorldPage();
}

void RankPopUp::OnToggleFriend(bool isOn) {
    if (isOn) OnSelectFriendPage();
}

void RankPopUp::OnSelectWorldPage() {
    if (text_rank_title) text_rank_title->SetText(VModules::Localization::Tr(kWorldTitle));
    openFriendRank = false;
}

void RankPopUp::OnSelectFriendPage() {
    if (text_rank_title) text_rank_title->SetText(VModules::Localization::Tr(kFriendTitle));
    openFriendRank = true;
}

void RankPopUp::OnClickClose() {
    openFriendRank = false;
    HidePopup();
}

// Reports the share event once: nothing in this class clears clickShare, so hiding the popup and
// showing it again doesn't allow a second report.
void RankPopUp::OnClickShare() {
    if (clickShare) return;
    if (auto* tj = TjManager::Instance()) tj->TJCustomEvent(kShareEvent);
    clickShare = true;
}

// A missing server, a failed call and a reply that doesn't parse are logged as errors and leave
// the rows as they were. A missing configuration returns without a log entry, as there is no
// ranking id to ask for.
void RankPopUp::GameSystemGetRankList() {
    if (!GlobalDate::rankConfigInfo) return;
    if (!m_userData) {
        Bustlefield::BFTLogger::LogError("GameSystemGetRankList: no user-data server; the list is not asked for");
        return;
    }
    // The callback captures this Ref by value instead of the bare pointer, since the popup may be
    // destroyed first. The reply is still logged and parsed then; just the display step is
    // skipped.
    Engine::Ref<RankPopUp> self(this);
    m_userData->gameSystemGetRankList(LoginId(), GlobalDate::rankConfigInfo->rankId, 1,
                                [self](bool ok, const std::string& reply) {
                                    if (!ok) {
                                        Bustlefield::BFTLogger::LogError("GameSystemGetRankList error:" + reply);
                                        return;
                                    }
                                    Bustlefield::BFTLogger::Log("GameSystemGetRankList============================");
                                    Bustlefield::BFTLogger::Log(reply);
                                    auto list = RankList::FromJson(reply);
                                    if (!list) {
                                        Bustlefield::BFTLogger::LogError("GameSystemGetRankList: the reply is no ranking list");
                                        return;
                                    }
                                    // The popup may have closed while the answer was on its way.
                                    if (RankPopUp* popup = self.Get()) popup->ShowWorldRank(*list);
                                });
}

void RankPopUp::ShowWorldRank(const RankList& list) {
    if (selfRankInfo) selfRankInfo->SetRankInfo(list.data.rankInfo);
    StartCoroutine(AddRows(list.data.rankListInfo));
}

// The entries are taken by value because the coroutine outlives its caller: the list parsed in the
// reply callback is gone by the time later rows are added. Fifty entries mean fifty waits of one
// fixed step.
Engine::Routine RankPopUp::AddRows(std::vector<RankListInfo> entries) {
    for (const RankListInfo& entry : entries) {
        if (!otherRankInfo || !otherRankParent) co_return;
        WorldRankItem* row = WorldRankItem::CopyOf(*otherRankInfo, otherRankParent);
        // This also starts the row's avatar download, so the downloads are spread over the steps
        // along with the rows.
        row->SetRankInfo(entry);
        row->gameObject()->SetActive(true);
        co_await Engine::Wait::FixedUpdate();
    }
}

int RankPopUp::CopiedRows() const { return otherRankParent ? otherRankParent->childCount() : 0; }

}  // namespace Qn
