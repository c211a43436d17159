#pragma once
// Why a popup is opened; stored on the popup and reported with its status.
#include <cstdint>

namespace Bustlefield::Popups {

enum class PopupReason : int32_t {
    None = 0, Welcome = 1, Screen = 2, ForcedPopup = 3, Shop = 4, Offer = 5, Cinema = 6, Gacha = 7,
    Migration = 8, ParksSystem = 9, Progress = 10, Connection = 11, FriendReferral = 12, PiggyBank = 13,
    GoldenVault = 14, TaskBoard = 15, BigShows = 16, VIPPass = 17, Tournament = 18, Ranking = 19,
    Investor = 20, Rocket = 21, CurrencyInfo = 22, AccountAnomaly = 23, WorldMap = 24, Pass = 25,
    OpenGift = 26, ExtendGift = 27, UnlockBuildGift = 28, PassGift = 29, HandBook = 30, ReloadAssets = 31,
    ResetGameTip = 32, Concert = 33,
};

}  // namespace Bustlefield::Popups
