#pragma once
// The player's intents as one service: each method builds the action of one
// intent, for the caller to query and execute (`IPlayerAction.h` says what an
// action promises). A feature that offers an intent (an expansion plate, a
// shop tile, a construction popup) takes this face through its Construct or
// InjectFrom and never names an action's class, so the actions can work with
// the features' services without the features including them back.
//
//   auto evolve = actions->Evolve(buildingId, this);
//   const ActionQuery q = evolve->Query();
//   if (q.Allowed()) evolve->Execute();
//   else if (q.refusal == ActionRefusal::NotEnoughCurrency) ...  // the lack popup holds `evolve`
//
// The project's context and the base parks' context each bind one; an action
// reads the services of the context it came from as they are when it is
// built. A method never returns null: an intent its context cannot serve
// answers Unavailable from Query().
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Time/DateTime.h"
#include "Game/types/AchievementType.h"
#include "Game/types/Currency.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/CurrencyType.h"
#include "Game/types/GachaOpenReason.h"
#include "Game/types/PopupReason.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"

class IParkActionTarget;
namespace Bustlefield::ParkBuildings { class Building; }

namespace Bustlefield::Actions {

// How a ride's running construction or evolution is shortened.
enum class SkipKind : int32_t {
    Gems = 0,  // finished at once for the hard currency
    Ad = 1,    // cut by the configured time after one rewarded advertisement
    Free = 2,  // the same cut, without the advertisement, once their removal is bought
};

// Where the next placed copy of a building comes from, which decides what placing it costs.
enum class CopySource {
    FirstFree,  // on the player's first-free list: nothing is paid
    Stored,     // a stored copy of the current park goes back: nothing is paid
    Bought,     // paid at the catalogue's price
};

// What the skip panel over a running construction or evolution shows, read
// afresh each time it is asked (the price falls as the timer runs).
struct SkipOffer {
    bool known = false;  // the building has a record and a row
    std::string titleKey;
    bool evolving = false;
    Engine::DateTime finishDate;
    Engine::DateTime now;
    int32_t skippedByAds = 0;
    float cutSeconds = 0;  // what one advertisement (or free cut) takes off
    int32_t cutLimit = 0;  // how many cuts the running timer may take
    bool adsRemoved = false;
    bool priced = false;  // the current park is known, so its hard currency and the price are
    int64_t gemPrice = 0;
    Currencies::Currency hardCurrency = Currencies::Currency::Gems;
};

// The advertisement placement of a construction's or an evolution's cut.
inline constexpr const char* kSkipAdPlacement = "fast_mfzs";

// Shows a rewarded advertisement for a placement and calls back once it was watched.
using ShowRewardedAd = std::function<void(const std::string& placement, std::function<void()> onSuccess)>;

// What a feature's own spend changes once the ledger took the price (the
// board's new tasks, the doubled boost): the feature's state, the price's rule
// stays in the action.
using OnPaid = std::function<void()>;
// The feature's consent to a spend right now: None, or why not (AlreadyDone
// once bought for this launch, Unavailable while it cannot be sold).
using SpendGate = std::function<ActionRefusal()>;

// One more copy of a building sold by a confirmation popup (a builders' hut, a
// money vault): everything is copied in, so the lack popup can still finish
// it after the popup is gone.
struct BuildingCopyTerms {
    std::string buildingId;
    Currencies::Currency currency = Currencies::Currency::Gold;
    int64_t price = 0;
    Currencies::CurrencyReason reason = Currencies::CurrencyReason::Purchase;
    // AlreadyDone once the limit of copies is bought.
    SpendGate gate;
    // The copy's bought event, its save and its screen report.
    OnPaid purchased;
};

class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;

    // ---- building ----
    // A ride of the current park into the level's slot of that number ("Slot 3" is 3); the
    // feedback of what the placement earns shows at `feedback` (the ride's object) when given.
    virtual PlayerActionPtr PlaceAttraction(const std::string& buildingId, int32_t slotNumber,
                                            IParkActionTarget* feedback = nullptr) = 0;
    // A freely placed building, by its scene object's name, at its snapped cell.
    virtual PlayerActionPtr PlaceDecoration(const std::string& buildingId, const std::string& objectName,
                                            Engine::Vector3 cell) = 0;
    // A placed freely placed building back into storage; `placed` is the scene's building when there is one.
    virtual PlayerActionPtr StoreDecoration(const std::string& buildingId, const std::string& objectName, bool predefined,
                                            Engine::Ref<ParkBuildings::Building> placed) = 0;
    // An unlocked mascot from the collection: starts its placement in the current park (free).
    virtual PlayerActionPtr PlaceMascot(const std::string& mascotId) = 0;
    virtual PlayerActionPtr UpgradeModule(const std::string& buildingId, const std::string& moduleId) = 0;
    // A placed building of the current park still locked behind its unlock price (the fireworks festival).
    virtual PlayerActionPtr UnlockBuilding(const std::string& buildingId) = 0;
    // `feedback`: where the evolution's park-action tokens show (may be null).
    virtual PlayerActionPtr Evolve(const std::string& buildingId, IParkActionTarget* feedback) = 0;
    // An empty showAd shows the platform's advertisement.
    virtual PlayerActionPtr SkipConstruction(const std::string& buildingId, SkipKind kind, ShowRewardedAd showAd = {}) = 0;
    virtual SkipOffer SkipOfferOf(const std::string& buildingId) const = 0;

    // ---- parks ----
    virtual PlayerActionPtr ExpandArea(const std::string& areaId) = 0;
    virtual PlayerActionPtr BuyPersistentPark(const std::string& parkId) = 0;

    // ---- shop and task board ----
    // A shop item whose price is an in-game currency.
    virtual PlayerActionPtr BuyWithCurrency(const std::string& shopItemId) = 0;
    // A task board slot's completed task.
    virtual PlayerActionPtr ClaimTask(const std::string& slotId) = 0;
    // A reached entry of the current road, named by its first reward.
    virtual PlayerActionPtr ClaimRoadReward(const std::string& rewardId) = 0;

    // A milestone of one of the achievement board's roads.
    virtual PlayerActionPtr ClaimAchievement(Progression::AchievementType road, const std::string& rewardId) = 0;

    // ---- handbook ----
    // A visitor or staff entry unlocked for the park's currency at the entry's price.
    virtual PlayerActionPtr UnlockHandbookEntry(const std::string& entryId, bool isStaff, Currencies::Currency currency,
                                                int64_t price) = 0;

    // ---- season pass ----
    // One reached level's reward on the free or the super track.
    virtual PlayerActionPtr ClaimPassReward(int32_t level, bool isSuper) = 0;
    // Every reached and unclaimed reward of one track.
    virtual PlayerActionPtr ClaimPassTrack(bool isSuper) = 0;
    // The next level for gems: `points` is its threshold, as its button holds it.
    virtual PlayerActionPtr BuyPassLevel(int32_t points) = 0;

    // ---- the features' own spends (`Game/actions/Spend.h` says what each pays) ----
    // New tasks on the board for the configured refresh price.
    virtual PlayerActionPtr RefreshTasks(OnPaid refreshed) = 0;
    // The fireworks wheel's result doubled for the configured gems; `gate` says whether this launch may still be
    // doubled; the payment's change names `rideId` for its report.
    virtual PlayerActionPtr DoubleSpinnerBoost(const std::string& rideId, SpendGate gate, OnPaid doubled) = 0;
    // A star concert's call for the park's gems; `gate` says whether its popup can still reveal a star.
    virtual PlayerActionPtr CallConcertStar(int64_t price, SpendGate gate, OnPaid called) = 0;
    // The offline income multiplied for the configured gems; `gate` says whether its popup still waits unmultiplied.
    virtual PlayerActionPtr MultiplyOfflineIncome(SpendGate gate, OnPaid multiplied) = 0;
    // An opened gacha box's price in the park's currency of that role, with the opening's metadata.
    virtual PlayerActionPtr PayGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                                        Currencies::CurrencyMetadata metadata) = 0;
    // A priced gacha box's opening asked for again once its price is covered (what the box's lack popup holds); the
    // opening itself pays.
    virtual PlayerActionPtr OpenGachaBox(const std::string& boxId, Currencies::CurrencyType type, int64_t cost,
                                         Gacha::GachaOpenReason reason, Popups::PopupReason source) = 0;
    // `gems` of the park's hard currency turned into `amount` of `target`.
    virtual PlayerActionPtr ConvertGems(Currencies::Currency target, int64_t gems, int64_t amount) = 0;
    virtual PlayerActionPtr BuyBuildingCopy(BuildingCopyTerms terms) = 0;

    // ---- what callers ask beside the price ----
    // Where the next copy of that building would come from if it were placed now.
    virtual CopySource NextCopySource(const std::string& buildingId) const = 0;
    // Whether a shop item is a pack of the current park's soft currency (bought after a confirmation).
    virtual bool IsSoftCurrencyPack(const std::string& shopItemId) const = 0;
};

}  // namespace Bustlefield::Actions
