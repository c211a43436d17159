#pragma once
// The ranking popup: a world page and a friend page that differ by their
// title, the player's own row, and one row per listed player, added one per
// fixed step. The list comes from the user-data server through the core
// bridge, for the ranking id of the configuration received at login.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Routine.h"
#include "Engine/DI/Container.h"
#include "Engine/UI/UI.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/platform_bridge/IUserDataServer.h"
#include "Game/platform_bridge/RankRecords.h"
#include "Game/screens/ranking/WorldRankItem.h"
#include "Game/ui/BasePopup.h"
#include "VModules/Localization/TextKeys.h"

namespace Bustlefield::Progress {
class IPlayerService;
}

namespace Qn {

class RankPopUp : public Bustlefield::Popups::BasePopup, public Engine::DI::Injectable<RankPopUp> {
public:
    static constexpr VModules::Localization::TextKey kWorldTitle = TextKeys::RANK_WORLD_TITLE;
    static constexpr VModules::Localization::TextKey kFriendTitle = TextKeys::RANK_FRIENDS_TITLE;
    static constexpr const char* kShareEvent = "help_share";
    static constexpr const char* kTemplateAddress = "Popups/RankPopUp";

    RankPopUp() { type = Bustlefield::Popups::Popup::Ranking; }

    std::shared_ptr<Bustlefield::Progress::IPlayerService> m_playerService;
    IPlayerLogin* m_login = nullptr;
    IUserDataServer* m_userData = nullptr;
    Engine::UI::Toggle* toggle_world = nullptr;
    Engine::UI::Toggle* toggle_friend = nullptr;
    Engine::UI::Text* text_rank_title = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    Engine::UI::Button* btnShare = nullptr;
    Engine::UI::Image* RankBody = nullptr;
    WorldRankItem* selfRankInfo = nullptr;
    WorldRankItem* otherRankInfo = nullptr;  // the row template; stays hidden
    Engine::Transform* otherRankParent = nullptr;
    bool openFriendRank = false;
    bool clickShare = false;

    void Construct(std::shared_ptr<Bustlefield::Progress::IPlayerService> playerService, IPlayerLogin* login,
                   IUserDataServer* userData) {
        m_playerService = std::move(playerService);
        m_login = login;
        m_userData = userData;
    }

    void OnToggleWorld(bool isOn);
    void OnToggleFriend(bool isOn);
    void OnSelectWorldPage();
    void OnSelectFriendPage();
    void OnClickClose();
    void OnClickShare();

    // Asks for page 1 of the configured ranking (nothing without a configuration).
    void GameSystemGetRankList();
    void ShowWorldRank(const RankList& list);
    void HideWorldRank() {}

    // The rows copied under otherRankParent so far, in list order.
    int CopiedRows() const;

    // Builds the popup's object under parent, its toggles bound.
    static RankPopUp* Build(Engine::Transform* parent);

    // The player's login id, from the guest login the popup was injected with.
    std::string LoginId() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Engine::Routine AddRows(std::vector<RankListInfo> entries);
};

}  // namespace Qn
