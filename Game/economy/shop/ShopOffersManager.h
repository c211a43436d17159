#pragma once
// The fixed rules that decide whether a real-money product may be offered at
// all: the no-ads pack only until ads are removed (and once its offer was
// activated), each premium ride only until it is bought and, for the tower
// and the volcano, only where its area is open, the roller coaster once the
// park has two buildings, the helipad only in the main park after a few
// areas, the panda offers only after the pass is finished and until their
// content is owned, and the VIP club's row only before the club is joined.
#include <functional>
#include <string>

#include "Engine/DI/Hooks.h"
#include "Game/core/faces/IShopOffers.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; class ProgressData; }
namespace Bustlefield::ParksSystem { class ICurrentParkProvider; }

namespace Bustlefield::Shops {

class ShopOffersManager : public IShopOffers {
public:
    using Interfaces = Engine::DI::Interfaces<IShopOffers>;
    static constexpr const char* kRollercoasterId = "serpent";
    static constexpr const char* kTowerId = "tower";
    static constexpr const char* kVolcanoId = "volcano";
    static constexpr const char* kPandaCakeId = "panda_cake";
    static constexpr const char* kPandaSlideId = "panda_slide";
    static constexpr const char* kVipClubShopId = "offer_vip_club";

    // The VIP club's two answers; without a club its row is never offered.
    struct VipClub {
        std::function<bool()> expansionReached;
        std::function<bool()> acquired;
    };

    ShopOffersManager(Progress::IPlayerService* playerService, Config* config, ParksSystem::ICurrentParkProvider* currentPark,
                      VipClub vip = {});

    bool IsAvailable(Purchase purchase, const Progress::ParkData* parkToCheck = nullptr) const override;
    bool IsAvailable(const std::string& shopId) const override;
    static bool IsPurchaseAreaUnlocked(const Progress::ParkData& parkData, const std::string& areaId);

private:
    // The premium ride a product sells: the premium slot settings' building, else the given id.
    static bool PremiumBought(const Progress::ParkData& park, Purchase purchase, const char* fallbackId);
    static bool PremiumAreaUnlocked(const Progress::ParkData& park, Purchase purchase);
    // The pass's mascot is the player's own already: its panda offer has nothing left to sell.
    static bool HoldsPanda(const Progress::ProgressData& progress);

    Progress::IPlayerService* m_playerService;
    Config* m_config;
    ParksSystem::ICurrentParkProvider* m_currentPark;
    VipClub m_vip;
};

}  // namespace Bustlefield::Shops
