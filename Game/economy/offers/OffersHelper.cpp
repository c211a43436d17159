/*
 * Answers questions about one offer row and keeps no state: the time and the player's record come
 * in as arguments. The timer checks build on each other, so a row counts as timed through a
 * positive relative timer or through a start and an end date that are both set. Raw texts go
 * through one parser, to which the shorter overload hands the current language.
 */
#include "Game/economy/offers/OffersHelper.h"

#include <vector>

#include "Game/config/Config.h"
#include "Game/config/OffersRows.h"
#include "Game/persistence/OffersData.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Shops::OffersHelper {

bool OfferHasRelativeExpireTimer(const Row& offer) { return offer.relativeTimer.secondsValue > 0.0f; }

bool IsOfferFixedTimed(const Row& offer) { return offer.startDate.HasValue() && offer.endDate.HasValue(); }

bool IsOfferTimed(const Row& offer) { return OfferHasRelativeExpireTimer(offer) || IsOfferFixedTimed(offer); }

// The window includes its start and excludes its end: from 10:00 to 12:00, 10:00 is IsActive and
// 12:00 is already Completed. A row with just one of the two dates is NotTimed.
OfferTimeState GetOfferFixedTimeState(const Row& offer, Engine::DateTime now) {
    if (!IsOfferFixedTimed(offer)) return OfferTimeState::NotTimed;
    const Engine::DateTime start = offer.startDate.Value();
    const Engine::DateTime end = offer.endDate.Value();
    if (start <= now && now < end) return OfferTimeState::IsActive;
    if (now < start) return OfferTimeState::ComingSoon;
    return OfferTimeState::Completed;
}

bool IsOfferOffCooldown(const Row& offer, const Progress::OffersData& record, Engine::DateTime now) {
    if (offer.starterCooldown.secondsValue <= 0.0f) return true;
    // An offer with no recorded showing keeps MinValue, so its cooldown counts as over. With a
    // cooldown of 3600 and a showing at 10:00, the result turns true at 11:00 exactly.
    Engine::DateTime last = Engine::DateTime::MinValue();
    if (record.autoTriggeredOfferLastTimeShown)
        if (const auto* shown = record.autoTriggeredOfferLastTimeShown->TryGet(offer.id)) last = *shown;
    return now >= last.AddSeconds(offer.starterCooldown.secondsValue);
}

bool ShouldAddHUDButton(const Row& offer) { return !offer.buttonTemplate.empty(); }

bool IsNoAdsPurchase(Purchase purchase) {
    switch (purchase) {
        case Purchase::OfferNoAds:
        case Purchase::OfferNoAdsCheap:
        case Purchase::NoAds_CheapCheap_iOS:
        case Purchase::NoAds_Supercheap_iOS:
        case Purchase::NoAds_CheapSupercheap_iOS: return true;
        default: return false;
    }
}

const Row* FindNoAdsOffer(const Config* config) {
    if (!config || !config->HasData()) return nullptr;
    for (const auto& row : config->Offers())
        if (IsNoAdsPurchase(row.priceIngame)) return &row;
    return nullptr;
}

std::string GetRawString(const std::string& raw, const std::string& languageId) {
    // Guards the cut below, where size() - 2 would wrap round for a shorter text.
    if (raw.size() < 2) return {};
    const std::string inner = raw.substr(1, raw.size() - 2);
    // The quoted strings, in order; what stands between them is ignored.
    std::vector<std::string> quoted;
    for (size_t at = inner.find('"'); at != std::string::npos;) {
        const size_t close = inner.find('"', at + 1);
        if (close == std::string::npos) break;
        quoted.push_back(inner.substr(at + 1, close - at - 1));
        at = inner.find('"', close + 1);
    }
    auto same = [](const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
        return true;
    };
    std::string fallback;
    // Strings pair up as language, then text; a last one without a partner is skipped. For
    // {"en":"Big sale","fr":"Grande vente"} the id "FR" gives Grande vente and "de" gives Big
    // sale.
    for (size_t i = 0; i + 1 < quoted.size(); i += 2) {
        const std::string& language = quoted[i];
        const std::string& text = quoted[i + 1];
        // An empty translation counts as missing, so the search can still end at the "en" text.
        if (text.empty()) continue;
        if (same(language, languageId)) return text;
        if (same(language, "en")) fallback = text;
    }
    return fallback;
}

std::string GetRawString(const std::string& raw) {
    const auto language = VModules::Localization::Localization::language();
    return GetRawString(raw, language ? language->id : std::string());
}

}  // namespace Bustlefield::Shops::OffersHelper
