#pragma once
// A reward tile: its key art, the amount box, the plate, a claimed look with
// a check mark, and a tap target for gacha boxes and a few showcase rewards.
// Tiles are clones of the templates in "VisualRewardsList", made by the
// reward view factory and owned by whoever placed them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/UI/UI.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/economy/RewardInfo.h"

class Config;

namespace Bustlefield::Rewards {

struct RewardTemplateVisual;

class VisualRewardElement : public Engine::Behaviour {
public:
    // How long the claim bounce runs before the claimed look is set.
    static constexpr float kBounceSeconds = 0.35f;

    // Builds a tile object of a template under parent.
    static VisualRewardElement* Build(const RewardTemplateVisual& visual, Engine::Transform* parent);

    void SetReward(std::shared_ptr<RewardInfo> reward, bool showAmount, const Config* config);
    const std::shared_ptr<RewardInfo>& GetRewardInfo() const { return m_rewardInfo; }
    void SetTappable(bool tappable);
    void ShowRewardPlate(bool show);
    void ShowHighlighted(bool show);
    void SetClaimed(bool claimed, bool canAnimate, bool enableParticles);
    void SetKeyArtOffset(float x, float y);
    void SetKeyArtClaimedOffset(float x, float y);
    void ChangeCheckmarkColor(Engine::Color color);
    void SetCustomAmount(int32_t amount);
    void OnClickRewardButton();
    bool IsClaimed() const { return m_isClaimed; }
    bool IsClaiming() const { return m_isClaiming; }

    // Parts of the template (set by Build).
    Engine::GameObject* m_rewardContainer = nullptr;
    Engine::GameObject* m_claimedRewardContainer = nullptr;
    Engine::GameObject* m_infoContainer = nullptr;
    Engine::UI::Text* m_textInfo = nullptr;
    Engine::UI::Image* m_plate = nullptr;
    Engine::UI::Image* m_collectedPlate = nullptr;
    Engine::GameObject* m_glowHighlighted = nullptr;
    Engine::UI::Button* m_rewardButton = nullptr;
    Engine::UI::Image* m_keyArt = nullptr;
    Engine::UI::Image* m_claimedKeyArt = nullptr;
    Engine::GameObject* m_rarity = nullptr;
    BuildingIconsFactory m_buildingIcons;  // a building reward's key art
    Engine::UI::Image* m_checkmarkImage = nullptr;
    std::vector<Engine::GameObject*> m_listAdditionalKeyArtAssets;
    Engine::UI::Text* m_durationInfo = nullptr;
    Engine::GameObject* m_vfxContainer = nullptr;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Sets the amount text; true when the amount box is to be shown.
    bool UpdateRewardInfo();
    // The picture over the amount's band when an amount shows, over the whole tile when none does.
    void LayOutFace(bool amountShown);
    // The bands and the type laid out again when the tile's height changed.
    void FitTexts();
    void ApplyLayout();
    void ApplyTypeVisuals(const Config& config);
    void SetClaimedLook(bool claimed, bool particles);
    Engine::Routine Bounce(bool particles);
    void Unsubscribe();

    std::shared_ptr<RewardInfo> m_rewardInfo;
    int m_multiplierToken = 0;
    int m_tapListener = 0;
    bool m_isClaimed = false;
    bool m_isClaiming = false;
    bool m_claimParticles = false;
    int m_amountFontSize = 40, m_durationFontSize = 28;
    float m_fittedHeight = -1;
    bool m_amountShown = false;
    Engine::RoutineHandle m_bounce;
};

}  // namespace Bustlefield::Rewards
