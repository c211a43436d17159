#pragma once
// The park trophies as the rest of the game asks them: the catalogue of the
// trophies sheet, each trophy's tier computed from its saved value, the tier
// arithmetic over the rows' per-tier lists, and the park-wide boosts of the
// placed trophies (the factor of an effect is 1 while no placed trophy
// carries it).
//
// Every operation taking a trophy id expects a configured id (from the
// catalogue or the built-in ids); an unknown id is logged and answered as a
// trophy without progress.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/core/faces/IncomeBoosts.h"
#include "Game/types/InfluenceType.h"
#include "Game/types/LikeType.h"
#include "Game/types/MascotEffect.h"
#include "Game/types/TrophyCategory.h"
#include "Game/types/TrophyProgressionInTierData.h"
#include "Game/types/TrophyTier.h"

namespace VModules::GameConfiguration::ConfigLoader { class Trophies; }

namespace Bustlefield::ParkTrophies {

using TrophiesRow = VModules::GameConfiguration::ConfigLoader::Trophies;

// The kind of park object that receives a placed trophy's aura boost.
enum class TrophyBoostReceiver : int32_t { Visitor = 0, FoodStand = 1, Ride = 2 };

class ITrophiesManager : public ParkFeatures::IBigShowTrophyBoost {
public:
    using TrophiesById = std::map<std::string, const TrophiesRow*>;
    using Receivers = std::map<Gacha::InfluenceType, TrophyBoostReceiver>;

    ~ITrophiesManager() override = default;

    virtual const TrophiesById& TrophiesConfig() const = 0;
    // Only the aura influence types (Visitor, FoodStand, Attraction) have an entry.
    virtual const Receivers& InfluenceTypeComponent() const = 0;
    virtual Progression::TrophyProgressionInTierData GetTrophyProgressionData(const std::string& trophyId) const = 0;
    // Null for an id that is not configured.
    virtual const TrophiesRow* GetTrophyWithId(const std::string& trophyId) const = 0;
    virtual Progression::TrophyTier GetTrophyTierWithTierNum(int32_t tierNum) const = 0;
    // The threshold after that tier's; 0 past the last one.
    virtual int64_t GetTrophyNextTierLevelUpValue(const std::string& trophyId, Progression::TrophyTier tier) const = 0;
    virtual int64_t GetTrophyTierLevelUpValue(const std::string& trophyId, Progression::TrophyTier tier) const = 0;
    virtual int32_t GetTrophyTierInfluenceEffectValue(const std::string& trophyId, Progression::TrophyTier tier) const = 0;
    virtual bool IsTrophyUnlocked(const std::string& trophyId, float currentValueInTier) const = 0;
    virtual int32_t GetOrderWithTier(Progression::TrophyTier tier) const = 0;
    virtual int32_t GetOrderWithTrophyId(const std::string& trophyId) const = 0;
    // The current park's trophies in sheet order; None: every category.
    virtual std::vector<const TrophiesRow*> GetTrophiesCurrentPark(Progression::TrophyCategory category) const = 0;
    // Adds (or takes back) the trophy's current tier boost to the park-wide total of `boost`.
    virtual void ModifyBoost(const std::string& trophyId, Gacha::MascotEffect boost, Gacha::InfluenceType influenceType,
                             bool add) = 0;
    // After a tier change: the previous tier's boost out, the current one in.
    virtual void UpdateBoost(const std::string& trophyId, Gacha::MascotEffect boost, Gacha::InfluenceType influenceType) = 0;
    virtual float GetDecorationsEmotionBoost() const = 0;
    virtual float GetLikeBoost(Visitors::LikeType likeType) const = 0;
    // One tier below for Silver to God; Locked otherwise (also for Bronze).
    virtual Progression::TrophyTier GetPreviousTier(Progression::TrophyTier currentTier) const = 0;
    // GetBigShowBoost (the big show's note factor) comes from IBigShowTrophyBoost.
    virtual void MigrateOldData() = 0;
    // A tier-up popup pays what its tier-up owes: one waiting tier-up of the trophy is taken
    // off the saved list and `pay` pays it in the same step; the save that holds both is
    // written at once. False, and nothing paid, when no tier-up of the trophy waits (a popup
    // shown again, or opened for a tier-up already paid).
    virtual bool ClaimTierUp(const std::string& trophyId, const std::function<void()>& pay) = 0;
};

}  // namespace Bustlefield::ParkTrophies
