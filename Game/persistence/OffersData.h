#pragma once
// The live-offer state of the player; every key is an offer id.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "Game/persistence/IData.h"
#include "Game/persistence/SaveTypes.h"

namespace Bustlefield::Progress {

class OffersData : public IData {
public:
    Map<bool> offersParkActionUnlocked;
    Map<int32_t> autoTriggeredOfferShown;
    List<std::string> liveOffersActivated;
    List<std::string> liveOffersRemovedList;
    List<std::string> liveOffersExpired;
    Map<Time> autoTriggeredOfferLastTimeShown;
    Map<Time> offerRelativeTimeOut;
    Map<int32_t> offerImpressions;
    Map<int32_t> offerSeenInStore;
    Map<int32_t> offersPurchased;
    Map<int32_t> offerActivationOrder;

    void OnInit(const Clock::IServerTimerManager& timer) override;

    // The named-value form (the JSON writer and reader use it): every named
    // value in its order; reading takes the names in any order, and a missing
    // or mistyped value is a logged warning and an empty field.
    void GetObjectData(nlohmann::ordered_json& info) const;
    static OffersData FromNamedValues(const nlohmann::ordered_json& info);

    bool operator==(const OffersData&) const = default;
};

}  // namespace Bustlefield::Progress
