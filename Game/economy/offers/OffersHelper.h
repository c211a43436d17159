#pragma once
// Facts of one live offer row: its timers, its fixed window's state at a
// time, its cooldown, whether it wants a HUD button, the no-ads offer, and the
// raw multi-language texts an offer can carry beside its localization keys.
#include <string>

#include "Engine/Time/DateTime.h"
#include "Game/types/shop/Purchase.h"

class Config;
namespace VModules::GameConfiguration::ConfigLoader { class Offers; }
namespace Bustlefield::Progress { class OffersData; }

namespace Bustlefield::Shops {

enum class OfferTimeState { NotTimed = 0, IsActive = 1, ComingSoon = 2, Completed = 3 };

namespace OffersHelper {
using Row = VModules::GameConfiguration::ConfigLoader::Offers;

bool OfferHasRelativeExpireTimer(const Row& offer);
bool IsOfferFixedTimed(const Row& offer);
bool IsOfferTimed(const Row& offer);
OfferTimeState GetOfferFixedTimeState(const Row& offer, Engine::DateTime now);
bool IsOfferOffCooldown(const Row& offer, const Progress::OffersData& record, Engine::DateTime now);
bool ShouldAddHUDButton(const Row& offer);
// The remove-ads products.
bool IsNoAdsPurchase(Purchase purchase);
// The first offer row selling a remove-ads product; null when there is none.
const Row* FindNoAdsOffer(const Config* config);
// The text for that language id from a raw text such as {"en":"Big sale","fr":"Grande vente"};
// the "en" text when the language has none; empty when neither is there.
std::string GetRawString(const std::string& raw, const std::string& languageId);
// The same for the game's current language.
std::string GetRawString(const std::string& raw);
}  // namespace OffersHelper

}  // namespace Bustlefield::Shops
