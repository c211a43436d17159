/*
 * Shows the current park's building-card boxes as a centred row of shop tiles. InjectFrom must
 * have supplied the gacha manager and the view factory, and Build the layout, before OnSetup can
 * list anything. OnSetup also registers the close button and the close event, and OnHide releases
 * both so that the next setup can register them again.
 */
#include "Game/economy/popups/LackBuildChipPopup.h"

#include "Engine/UI/UI.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/gacha/GachaManager.h"
#include "Game/economy/gacha/GachaViews.h"
#include "Game/types/shop/ShopCategory.h"
#include "Game/ui/PopupLayout.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Currencies {

using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
using VModules::Localization::Tr;
using VModules::Localization::TrData;
constexpr float kTileSpacing = 360.f;
}  // namespace

void LackBuildChipPopup::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Gacha::IGachaManager>(), c.TryResolve<Gacha::IGachaViewFactory>());
}

void LackBuildChipPopup::Construct(Gacha::IGachaManager* gachaManager, Gacha::IGachaViewFactory* gachaViewFactory) {
    m_gachaManager = gachaManager;
    m_gachaViewFactory = gachaViewFactory;
}

void LackBuildChipPopup::OnSetup() {
    // An empty subscription set means nothing is registered yet, so a repeated setup does not
    // listen twice. This comes before the service check, so the popup can still be closed when the
    // services are missing.
    if (m_subscriptions.Empty()) {
        m_taps.Listen(m_closeButton, [this] { HidePopup(); });
        m_subscriptions.Listen<GameEvents::CloseLackBuildChipPopEvent>(this, &LackBuildChipPopup::OnCloseLackBuildChip);
    }
    if (!m_gachaManager || !m_gachaViewFactory || !m_layout) {
        BFTLogger::LogError("[LackBuildChipPopup] no gacha boxes to list: the gacha services are missing", "Gacha");
        return;
    }
    auto* states = m_gachaManager->GachaBoxesState();
    // Collected before any tile is made, because centring the row needs the final number of boxes.
    std::vector<std::pair<const Gacha::GachaBoxesRow*, std::shared_ptr<Gacha::GachaBoxState>>> shown;
    for (const auto* row : m_gachaManager->GetGachaBoxesCurrentPark()) {
        if (!row || !row->visibleInShop) continue;
        const auto* state = states ? states->TryGet(row->id) : nullptr;
        // A box without a state is skipped, as is one of another shop category.
        if (!state || (*state)->shopCategory != Shops::ShopCategory::BuildingGacha) continue;
        // Copies the shared pointer, so the state stays alive while the tile is being made.
        shown.emplace_back(row, *state);
    }
    // Tiles are centred around zero: three boxes stand at -360, 0 and 360. The index counts boxes,
    // not created tiles, so a tile the factory fails to make leaves its place empty.
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* go = m_gachaViewFactory->CreateShopItem(shown[i].first->template_, *shown[i].first, shown[i].second, m_layout);
        if (!go) continue;
        go->transform()->SetLocalScale({1, 1, 1});
        if (auto* r = go->GetComponent<Engine::UI::RectTransform>())
            r->anchoredPosition = {(static_cast<float>(i) - (static_cast<float>(shown.size()) - 1) / 2.f) * kTileSpacing, 0};
        if (auto* tile = go->GetComponent<Gacha::GachaShopItemElement>()) m_tiles.push_back(tile);
    }
}

void LackBuildChipPopup::OnCloseLackBuildChip(const GameEvents::CloseLackBuildChipPopEvent&) { HidePopup(); }

void LackBuildChipPopup::OnHide() {
    // Nothing is registered when OnSetup has not run or a hide has already cleaned up.
    if (m_subscriptions.Empty()) return;
    m_taps.Clear();
    m_subscriptions.Clear();
}

LackBuildChipPopup* LackBuildChipPopup::Build(Engine::Transform* parent) {
    auto dialog = Popups::BuildDialog("LackBuildChipPopup", parent, Tr(TextKeys::LACK_BUILD_CHIP_TITLE), Tr(TextKeys::MENU_CLOSE));
    // Kept inactive until the button and the layout are assigned, and activated just before
    // returning.
    dialog.root->SetActive(false);
    dialog.panel->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {1040, 860};
    if (dialog.message) {
        dialog.message->SetText(Tr(TextKeys::LACK_BUILD_CHIP_MESSAGE));
        auto* mr = dialog.message->GetComponent<Engine::UI::RectTransform>();
        // Anchored to the middle of the panel's top edge, so the offset of -160 is measured down
        // from there.
        mr->anchorMin = mr->anchorMax = {0.5f, 1};
        mr->anchoredPosition = {0, -160};
        mr->sizeDelta = {960, 90};
    }
    auto* layout = Engine::UI::CreateUIObject("Layout", dialog.panel->transform());
    auto* lr = layout->GetComponent<Engine::UI::RectTransform>();
    lr->anchoredPosition = {0, 10};
    lr->sizeDelta = {1000, 400};
    auto* popup = dialog.root->AddComponent<LackBuildChipPopup>();
    popup->m_closeButton = dialog.button;
    popup->m_layout = layout->transform();
    dialog.root->SetActive(true);
    return popup;
}

}  // namespace Bustlefield::Currencies
