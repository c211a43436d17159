// What a visitor pays: the entrance and ride tickets, any price into the
// park's soft currency (boosted by the park's revenue boosters, less the
// fireworks festival's share), the parting gift or refund at the exit shop,
// likes, big-show notes and tosses, and the floating labels over the visitor.
#include <algorithm>
#include <cmath>
#include <map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Game/config/Config.h"
#include "Game/config/Settings.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/core/faces/QueueProvider.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/sceneutils/IncomeAnimation.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/visitors/body/PaymentMath.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "VEventManager/EventManager.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Visitors {

namespace {
// The three staff and draw constants are read by PayEntryTicket and PayExitShop. The ids must
// match the entries of the unlockStaff list exactly, since StaffUnlocked compares whole strings.
constexpr const char* kDogTeamStaffId = "DogTeam";        // doubles entrance tickets
constexpr const char* kGoodbyeCatStaffId = "GoodbyeCat";  // may waive refunds
constexpr int kGoodbyeCatWaiveBelow = 40;                 // draws 0..39 of 0..99 waive the refund
const Engine::Vector3 kLabelLift{0, 0.8f, 0};             // labels rise from above the visitor's head

// False while the player data is not loaded or the staff list is absent, so a ticket paid that
// early gets no staff bonus.
bool StaffUnlocked(Progress::IPlayerService* player, const char* staffId) {
    if (!player || !player->IsPlayerDataLoaded()) return false;
    const auto& staff = player->Progress().unlockStaff;
    return staff && std::find(staff->begin(), staff->end(), std::string(staffId)) != staff->end();
}

// The built-in look of each label: the regular coin and the pictures of the other kinds.
std::shared_ptr<const Engine::Assets::Prefab> DefaultLabel(VisitorGeneric::IncomeLabel label) {
    using L = VisitorGeneric::IncomeLabel;
    using ParkBuildings::IncomeAnimation;
    // There is no default branch: a label that no case names falls through to the regular coin
    // below the switch.
    switch (label) {
        case L::Regular: return IncomeAnimation::Template();
        case L::Gem: return IncomeAnimation::Template("UI/IncomeLabel/Gem", "Glyphs/1F48E@64");
        case L::Special: return IncomeAnimation::Template("UI/IncomeLabel/Special", "Glyphs/2B50@64");
        case L::CoinExplosion: return IncomeAnimation::Template("UI/IncomeLabel/CoinExplosion", "Glyphs/1F4B0@64");
        case L::Refund: return IncomeAnimation::Template("UI/IncomeLabel/Refund", "Glyphs/1F4B8@64");
        case L::Steal: return IncomeAnimation::Template("UI/IncomeLabel/Steal", "Glyphs/1F47B@64");
        case L::PhotoBoothTwoItems: return IncomeAnimation::Template("UI/IncomeLabel/PhotoBooth", "Glyphs/1F4F8@64");
    }
    return IncomeAnimation::Template();
}

// A coin (or gem, or star) flying from the visitor to a target; at the end the label and the callback.
class TossFlight : public VModules::ObjectManager::PoolableBehaviour {
public:
    // One prefab per address for the whole run. The picture is used only when the address is first
    // asked for; a later call with another picture still gets the first prefab.
    static std::shared_ptr<const Engine::Assets::Prefab> Template(const std::string& address, const std::string& picture) {
        static std::map<std::string, std::shared_ptr<const Engine::Assets::Prefab>> made;
        // operator[] puts a null entry in for a new address, and the reference stays valid in a
        // std::map, so filling the slot also fills the map.
        auto& slot = made[address];
        if (!slot)
            slot = std::make_shared<const Engine::Assets::Prefab>(address, [picture](Engine::Transform* parent) {
                auto* root = Engine::GameObject::Create("Toss", parent);
                root->transform()->SetLocalScale({0.5f, 0.5f, 1});
                auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
                sprite->SetSprite(Engine::Sprite::Load(picture));
                sprite->SetSortingOrder(190);
                root->AddComponent<TossFlight>();
                return root;
            });
        return slot;
    }
    // The flight comes from a pool, so each field is set anew here; time left over from an earlier
    // flight would make the coin start partway.
    void Fly(Engine::Vector3 from, Engine::Vector3 to, std::function<void()> done) {
        m_from = from;
        m_to = to;
        m_done = std::move(done);
        m_elapsed = 0;
        transform()->SetPosition(from);
    }
    void Update() override {
        m_elapsed += Engine::Time::deltaTime();
        // Capped at 1 so that a long frame lands the coin on the target and not beyond it. With
        // 0.6 s of flight, 0.3 s gives t = 0.5, where the arc adds its full height: 4 * 0.8 * 0.5
        // * 0.5 = 0.8. At t = 0 and t = 1 it adds nothing.
        const float t = std::min(1.0f, m_elapsed / kDuration);
        // A small arc over the straight line.
        Engine::Vector3 p{m_from.x + (m_to.x - m_from.x) * t, m_from.y + (m_to.y - m_from.y) * t + 4 * kArc * t * (1 - t),
                          m_from.z};
        transform()->SetPosition(p);
        if (t < 1) return;
        // The callback is moved to a local and the flight recycled before the callback runs. The
        // callback may start another toss that takes this same object from the pool, and it must
        // not find its new m_done wiped or its flight recycled.
        auto done = std::move(m_done);
        m_done = nullptr;
        VModules::ObjectManager::ObjectPool::Recycle(this);
        if (done) done();
    }

private:
    static constexpr float kDuration = 0.6f;
    static constexpr float kArc = 0.8f;
    Engine::Vector3 m_from, m_to;
    std::function<void()> m_done;
    float m_elapsed = 0;
};
}  // namespace

// ---- the multiplier steps ----

int64_t VisitorGeneric::GetPriceApplyingAllMultiplier(int64_t price) const {
    // Without a booster source the factor is 1. A price of 100 with a factor of 1.5 becomes 150.
    const float multiplier = m_revenueBooster ? m_revenueBooster->CurrentRevenueBoosterMultiplier() : 1.0f;
    return PaymentMath::FloorTimes(multiplier, price);
}

// The price times the festival's boost, not the share alone; UpdateFirewoksAccumulatedIncome takes
// the price off again. Without a festival the boost is 1 and the price keeps its size.
int64_t VisitorGeneric::GetPriceApplyingFireworksMultiplier(int64_t price) const {
    const int32_t boost = m_fireworks ? m_fireworks->IncomeMultiplierBoost() : 1;
    return PaymentMath::Clamp32(std::trunc(static_cast<float>(price * static_cast<int64_t>(boost))));
}

// Works out the festival's share, adds it to the festival's total and returns it for the caller to
// subtract. A price of 100 with a boost of 3 gives 300 - 100 = 200. Because it changes the total,
// call it once per payment and only after the payment is certain.
int64_t VisitorGeneric::UpdateFirewoksAccumulatedIncome(int64_t price) {
    if (!m_fireworks || !m_fireworks->IsRunning()) return 0;
    const int64_t share = GetPriceApplyingFireworksMultiplier(price) - price;
    // A boost of 1, a zero price and a refund all end here. A refund of -10 with a boost of 3
    // gives -30 + 10 = -20, so the festival takes nothing from it.
    if (share < 1) return 0;
    m_fireworks->AccumulateIncome(share);
    return share;
}

// The boost belongs to one show, picked by its id; without a trophy source the price passes with a
// factor of 1.
int64_t VisitorGeneric::GetPriceApplyingBigShowsTrophyMultiplier(int64_t price, const std::string& bigShowId) const {
    const float boost = m_trophies ? m_trophies->GetBigShowBoost(bigShowId) : 1.0f;
    return PaymentMath::FloorTimes(boost, price);
}

// The sign of the coefficient decides between gift and refund: 0.5 on a ticket of 40 gives 20,
// -0.5 gives -20, and 0 gives neither.
int64_t VisitorGeneric::ExitGift(float coefficient, int64_t entryTicketPaid) {
    // Halves go to the even neighbour (2.5 → 2, 7.5 → 8), as the default rounding mode does.
    return PaymentMath::Clamp32(std::nearbyint(coefficient * static_cast<float>(entryTicketPaid)));
}

// The upper bound is not drawn: (0, 100) gives 0 to 99 and (1, 101) gives 1 to 100.
int VisitorGeneric::DrawPercent(int min, int max) const { return Engine::Random::Range(min, max); }

// ---- tickets ----

void VisitorGeneric::OnEntranceEntered(Engine::Collider2D* entrance) {
    auto* object = entrance ? entrance->gameObject() : nullptr;
    // The provider is looked for on the trigger's object and then up its parents, so the collider
    // may sit on a child of the entrance.
    auto* provider = object ? object->GetComponentInParent<ParkBuildings::QueueProvider>() : nullptr;
    if (!provider) {
        BFTLogger::LogError("An entrance trigger without an entrance: " + (object ? object->name() : std::string()), "Gameplay");
        return;
    }
    PayEntryTicket(provider);
}

void VisitorGeneric::OnExitShopEntered() { PayExitShop(); }

// Takes the ticket for the entrance and for rides alike; m_entryTicketPaid tells them apart, being
// 0 until the entrance has been paid. m_paidTicket lets one ticket through until it is cleared
// again, so a repeated trigger does not charge twice.
void VisitorGeneric::PayEntryTicket(const ParkBuildings::QueueProvider* queueProvider) {
    if (m_paidTicket || !queueProvider) return;
    const int64_t ticket = queueProvider->TicketPrice();
    // A free ticket returns before m_paidTicket is set, so it does not use up the visitor's turn
    // to pay.
    if (ticket == 0) return;
    m_paidTicket = true;
    int64_t price = ticket;
    // Only price carries the VIP factor. ticket keeps the plain value, which the VR helmet's extra
    // charge needs below.
    if (m_isVip && m_config && m_config->SettingsConfig()) price *= m_config->SettingsConfig()->vipPriceMultiplier;
    if (m_entryTicketPaid != 0) {
        // A ride: the visitor is already inside the park.
        price = PaymentMath::TruncTimes(m_payPriceMultiplier, price);
        // The draw is 1 to 100, so a chance of 25 wins on 1 to 25, a chance of 0 never wins and
        // 100 always does. With a ticket of 10, a VIP factor of 3 and a pay multiplier of 2, the
        // ride costs 60 and the helmet adds 20, making 80.
        if (queueProvider->VRHelmetChance() >= DrawPercent(1, 101)) {
            SetVRHelmet(true);
            // The unboosted ticket once more, without the VIP factor.
            price += PaymentMath::TruncTimes(m_payPriceMultiplier, ticket);
        }
        PayPrice(price, Currencies::CurrencyReason::AttractionIncome);
        ++m_ridesTaken;
        return;
    }
    // The entrance: the first ticket of the visit, doubled by the dog team.
    const float factor = static_cast<float>(StaffUnlocked(m_playerService, kDogTeamStaffId) ? 2 : 1) * m_PayTicketMultiplier;
    price = PaymentMath::TruncTimes(factor, price);
    // Kept before the park's boosters are applied, as PayExitShop measures the gift or refund
    // against it. Once it is not 0, later tickets count as rides. A ticket of 20 with the dog team
    // and a multiplier of 1 stores 40.
    m_entryTicketPaid = price;
    // A stopped or finished park sells no ticket, so its entrance counts nobody.
    const bool counted = m_playerCurrencyManager && m_playerCurrencyManager->TakesParkIncome(Currencies::CurrencyReason::EntranceIncome);
    PayPrice(price, Currencies::CurrencyReason::EntranceIncome);
    if (counted && m_playerService && m_playerService->IsPlayerDataLoaded())
        if (auto* park = m_playerService->Progress().currentParkData.get()) ++park->totalVisitorsThroughEntrance;
    // Runs for each paid entrance, also when the park took no income and the visitor was not
    // counted.
    StartEnteredTimer();
}

void VisitorGeneric::PayPrice(int64_t price, Currencies::CurrencyReason reason, Engine::Vector3 offset,
                              bool hasPhotoBoothTwoItems) {
    // A park stopped for a blocking popup, or finished, takes no income: nothing flies, nothing is refused.
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->TakesParkIncome(reason)) return;
    // Comes after the income check because it already adds to the festival's total; a refused
    // payment must leave that total alone.
    const int64_t share = UpdateFirewoksAccumulatedIncome(price);
    const int64_t gross = GetPriceApplyingAllMultiplier(price);
    // The festival's share can exceed the unboosted price (a boost of 3 takes twice the price):
    // the balance then gains nothing, it never loses.
    const int64_t net = std::max<int64_t>(0, gross - share);
    // The label shows the boosted price before the festival's share is taken off. With a price of
    // 100, a booster of 1.5 and a festival boost of 3, it shows 150 while net is max(0, 150 - 200)
    // = 0.
    if (IsVisible())
        PlayIncomeAnimation(Position() + offset, gross,
                            hasPhotoBoothTwoItems ? IncomeLabel::PhotoBoothTwoItems : IncomeLabel::Regular);
    // The label has been shown by now; a payment that leaves nothing for the balance makes no
    // currency change.
    if (net == 0) return;
    m_playerCurrencyManager->ChangeCurrencyValue(
        m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft), net, reason);
}

// ---- leaving ----

void VisitorGeneric::PayExitShop() {
    // Leaving early here skips the whole exit, the event and the mood calls included, not just the
    // gift.
    if (!m_playerCurrencyManager || !m_playerCurrencyManager->IsCurrentParkAvailable()) return;
    // A visitor who never paid at the entrance gets no gift or refund, but the exit steps after
    // this block still run.
    if (m_entryTicketPaid > 0) {
        const auto* settings = m_config ? m_config->SettingsConfig() : nullptr;
        // Without a mood or settings the coefficient is 1, which makes the gift equal to the
        // entrance ticket paid.
        const float coefficient =
            m_visitorMood && settings ? m_visitorMood->GetMoodBasedCoefficient(&settings->happyGiftMultiplier) : 1.0f;
        const int64_t gift = ExitGift(coefficient, m_entryTicketPaid);
        bool waived = false;
        // The order of the tests matters: the draw is made only for a refund and only when the cat
        // is unlocked. 40 of the 100 possible draws waive it.
        if (gift < 0 && StaffUnlocked(m_playerService, kGoodbyeCatStaffId) && DrawPercent(0, 100) < kGoodbyeCatWaiveBelow) {
            waived = true;
            BFTLogger::Log("触发送客猫 效果！=============", "Gameplay");
        }
        if (gift != 0 && !waived && m_playerCurrencyManager->TakesParkIncome(Currencies::CurrencyReason::ExitShop)) {
            // For a refund the share is 0, so only the revenue booster changes its size: -20 with
            // a booster of 1.5 takes 30 from the balance.
            const int64_t share = UpdateFirewoksAccumulatedIncome(gift);
            const int64_t gross = GetPriceApplyingAllMultiplier(gift);
            // A gift never takes from the balance; a refund does, by design.
            const int64_t net = gift > 0 ? std::max<int64_t>(0, gross - share) : gross - share;
            if (IsVisible()) PlayIncomeAnimation(Position(), gross, gift > 0 ? IncomeLabel::CoinExplosion : IncomeLabel::Refund);
            if (net != 0)
                m_playerCurrencyManager->ChangeCurrencyValue(
                    m_playerCurrencyManager->GetCurrencyWithType(Currencies::CurrencyType::Soft), net,
                    Currencies::CurrencyReason::ExitShop);
            // Cleared once the gift or refund has been settled, so a second call for the same
            // visit does not settle it again.
            m_entryTicketPaid = 0;
        }
    }
    // A singer leaving the park takes its note away with the closing clip.
    HideMusicalNote(false);
    // The mood is told twice, before the exit event is raised and after it. The tutorial tracks
    // are left before the event too.
    if (m_visitorMood) m_visitorMood->OnVisitorExit();
    LeaveTutorialTracks();
    GameEvents::VisitorExitedPark exited;
    exited.visitor = this;
    VEventManager::EventManager::Instance().Raise(exited);
    if (m_visitorMood) m_visitorMood->VisitorExitThePark();
}

// ---- likes, notes and tosses ----

void VisitorGeneric::PlayLikeCoinAnimation(Currencies::Currency likeCurrency, int64_t& price) {
    // price goes in as the base amount and comes back as the amount credited: 10 with a booster of
    // 2 and a like multiplier of 3 comes back as 60. No festival share is taken from likes.
    const int64_t amount = PaymentMath::FloorTimes(m_likeMultiplier, GetPriceApplyingAllMultiplier(price));
    price = amount;
    if (IsVisible()) PlayIncomeAnimation(Position(), amount, IncomeLabel::CoinExplosion);
    if (m_playerCurrencyManager) m_playerCurrencyManager->ChangeCurrencyValue(likeCurrency, amount, Currencies::CurrencyReason::Like);
}

void VisitorGeneric::PlayMusicalNoteCoinAnimation(Currencies::Currency currency, int64_t& price, const std::string& bigShowId) {
    // The booster's result is a whole number again before the trophy's boost is applied to it. A
    // price of 10 with a booster of 2 and a trophy boost of 1.5 comes back to the caller as 30,
    // even when there is no currency manager to credit it.
    price = GetPriceApplyingBigShowsTrophyMultiplier(GetPriceApplyingAllMultiplier(price), bigShowId);
    if (IsVisible()) PlayIncomeAnimation(Position(), price, IncomeLabel::CoinExplosion);
    if (m_playerCurrencyManager) m_playerCurrencyManager->ChangeCurrencyValue(currency, price, Currencies::CurrencyReason::BigShowNotes);
}

// Only the show of a toss: it changes no balance, and price serves the label alone. An unseen
// visitor gets the callback at once without a coin or a label, so callers can rely on it for their
// next step.
void VisitorGeneric::PlayTossAnimation(int64_t price, Engine::Vector3 targetPosition, Currencies::CurrencyType currencyType,
                                       std::function<void()> callback) {
    if (!IsVisible()) {
        if (callback) callback();
        return;
    }
    IncomeLabel label = IncomeLabel::Regular;
    std::shared_ptr<const Engine::Assets::Prefab> particles;
    switch (currencyType) {
        case Currencies::CurrencyType::Special:
            label = IncomeLabel::Special;
            particles = TossFlight::Template("Visitors/Toss/Special", "Glyphs/2B50@64");
            break;
        case Currencies::CurrencyType::Hard:
            label = IncomeLabel::Gem;
            particles = TossFlight::Template("Visitors/Toss/Gem", "Glyphs/1F48E@64");
            break;
        default: particles = TossFlight::Template("Visitors/Toss/Coin", "Glyphs/1FA99@64"); break;
    }
    // The pool may give no flight; land then runs at once, so the label and the callback still
    // come.
    auto* flight = VModules::ObjectManager::ObjectPool::Get<TossFlight>(particles);
    // Weak: the visitor may be back in its pool when the coin lands.
    Engine::Ref<Engine::GameObject> self(gameObject());
    auto land = [self, this, price, targetPosition, label, callback] {
        // The label needs the visitor's object to be alive, the callback does not: it runs even
        // when the visitor is gone.
        if (self) PlayIncomeAnimation(targetPosition, price, label);
        if (callback) callback();
    };
    if (!flight) {
        land();
        return;
    }
    flight->Fly(Position(), targetPosition, land);
}

void VisitorGeneric::SetIncomeLabelTemplate(IncomeLabel label, std::shared_ptr<const Engine::Assets::Prefab> prefab) {
    const auto i = static_cast<size_t>(label);
    // The label's enum value is the index. Growing the list leaves null entries for the labels in
    // between, and PlayIncomeAnimation treats null as not set.
    if (m_incomeLabels.size() <= i) m_incomeLabels.resize(i + 1);
    m_incomeLabels[i] = std::move(prefab);
}

void VisitorGeneric::PlayIncomeAnimation(Engine::Vector3 position, int64_t price, IncomeLabel label) {
    const auto i = static_cast<size_t>(label);
    // The template set for this visitor comes first, then the built-in one, then the regular coin;
    // with none of them no label is shown.
    auto prefab = i < m_incomeLabels.size() ? m_incomeLabels[i] : nullptr;
    if (!prefab) prefab = DefaultLabel(label);
    if (!prefab) prefab = ParkBuildings::IncomeAnimation::Template();
    if (!prefab) return;
    auto* shown = VModules::ObjectManager::ObjectPool::Get<ParkBuildings::IncomeAnimation>(prefab);
    if (shown) shown->SetValues(position + kLabelLift, NumbersFormatter::ToKMB(price));
}

}  // namespace Bustlefield::Visitors
