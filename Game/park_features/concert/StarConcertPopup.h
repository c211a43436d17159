#pragma once
// The concert popup (popup `Concert`): the call button pays 20 of the park's
// hard currency for a star drawn by weight, revealed in three short steps
// (the box appears, opens, the card pops out); the result offers a recall for
// 5 and OK, which starts the concert with the last drawn star
// (`ChooseStarConcertEvents`, saving its time). A balance short of the price
// opens the hard-currency shortage popup and leaves the popup as it was.
#include <functional>
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/ui/TapSubscriptions.h"
#include "Game/ui/BasePopup.h"

namespace Engine::UI { class Text; class Image; }
namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Bustlefield::Actions { class IPlayerActions; }

namespace Bustlefield::ParkFeatures {

class StarConcertPopup : public Popups::BasePopup, public Engine::DI::IInjectable {
public:
    static constexpr const char* kTemplateAddress = "Popups/StarConcertPopup";
    // The reveal's three steps, each this long (seconds).
    static constexpr float kStepSeconds = 0.4f;
    enum class Reveal { None, BoxAppears, BoxOpens, RewardPopsOut, Result };

    StarConcertPopup() { type = Popups::Popup::Concert; }
    static StarConcertPopup* Build(Engine::Transform* parent);
    void InjectFrom(Engine::DI::Container& c) override;
    void SetLedger(Currencies::IPlayerCurrencyManager* ledger) { m_playerCurrencyManager = ledger; }
    // Draws in [0, total]; tests pin it.
    std::function<float(float total)> m_random;

    VModules::Buttons::VButtonUI* m_btnClose = nullptr;
    VModules::Buttons::VButtonUI* m_btnCall = nullptr;
    VModules::Buttons::VButtonUI* m_btnreCall = nullptr;
    VModules::Buttons::VButtonUI* m_btnOk = nullptr;
    Engine::GameObject* m_Content = nullptr;
    Engine::GameObject* m_gacha = nullptr;  // the reveal group
    Engine::UI::Text* m_title = nullptr;
    Engine::UI::Text* m_titleGacha = nullptr;
    Engine::UI::Text* m_ticker = nullptr;
    Engine::UI::Image* m_card = nullptr;
    Engine::UI::Image* m_cardGacha = nullptr;

    const std::string& DrawnStar() const { return m_star; }
    Reveal RevealStep() const { return m_reveal; }
    void OnCall() { Call(StarConcertPrices::kCall); }
    void OnRecall() { Call(StarConcertPrices::kRecall); }
    void OnOk();
    void Update() override;

    struct StarConcertPrices {
        static constexpr int64_t kCall = 20;
        static constexpr int64_t kRecall = 5;
    };

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Call(int64_t price);
    bool CanCall() const { return m_reveal == Reveal::None || m_reveal == Reveal::Result; }
    // What a paid call shows: the box, then the drawn star.
    void RevealStar();
    void SetStarInfo();
    void ShowCallResult();
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager = nullptr;
    Actions::IPlayerActions* m_intents = nullptr;
    std::string m_star;
    Reveal m_reveal = Reveal::None;
    float m_stepLeft = 0;
    Popups::TapSubscriptions m_taps;
};

}  // namespace Bustlefield::ParkFeatures
