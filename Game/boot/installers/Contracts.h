/*
 * Gives the container, for each class named here, the list of contracts under which an interface
 * binding registers it. The lists are explicit specialisations of one template, read at compile
 * time. C++ requires a specialisation to be declared before its first use in a source file, so a
 * file that binds one of these classes to its interfaces includes this header first, as the login
 * and level installers do. A lookup by interface then works just for the names listed; a lookup by
 * the class itself needs the binding to add the class too.
 */
#pragma once
// The service interfaces of classes that do not list their own, for binding
// them "to their interfaces".
#include "Engine/DI/Hooks.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/core/clock/TimeProviders.h"
#include "Game/services/localization/LocalizationManager.h"
#include "Game/services/performance/PerformanceStageService.h"
#include "Game/persistence/service/Migrations.h"
#include "Game/persistence/service/PlayerService.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/RewardOpenSequenceController.h"
#include "Game/economy/RewardsManager.h"
#include "Game/economy/RewardsViewFactory.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/types/shop/PurchaseManager.h"
#include "Game/boot/lifecycle/GameLifecycle.h"
#include "Game/core/faces/IParkTokensService.h"
#include "Game/parks/ParkCanvas.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkUIManager.h"
#include "Game/parks/ParksServices.h"
#include "Game/buildings/catalogue/BuildingsManager.h"

template <>
struct Engine::DI::InterfacesOf<Bustlefield::Clock::VeltoTimeZoneProviderService> {
    using type = Engine::DI::Interfaces<Bustlefield::Clock::ITimeZoneProviderService>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Clock::VeltoTimeProviderService> {
    using type = Engine::DI::Interfaces<Bustlefield::Clock::ITimeProviderService>;
};
// The migration manager, the login run and the level manager ask for the timer by this interface
// and not by class.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Clock::ServerTimerManager> {
    using type = Engine::DI::Interfaces<Bustlefield::Clock::IServerTimerManager>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::LocalizationMgr::LocalizationManager> {
    using type = Engine::DI::Interfaces<Bustlefield::LocalizationMgr::ILocalizationManager>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Performance::PerformanceStageService> {
    using type = Engine::DI::Interfaces<Bustlefield::Performance::IPerformanceStageService>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Progress::PatchesService> {
    using type = Engine::DI::Interfaces<Bustlefield::Progress::IPatchesService>;
};
// One save service under four roles. The login run resolves the first three separately and the
// migrations the first two, so dropping a role here takes it away from those lookups even though
// the class still implements it.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Progress::PlayerService> {
    using type = Engine::DI::Interfaces<Bustlefield::Progress::IPlayerService, Bustlefield::Progress::IPlayerDataProvider,
                                        Bustlefield::Progress::IPlayerProgressConflictResolver,
                                        Bustlefield::Progress::ISavingSwitch>;
};
// The level manager looks up the first name; the second lets code that needs just the current park
// depend on less.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParksManager> {
    using type = Engine::DI::Interfaces<Bustlefield::ParksSystem::IParksManager, Bustlefield::ParksSystem::ICurrentParkProvider>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Currencies::PlayerCurrencyManager> {
    using type = Engine::DI::Interfaces<Bustlefield::Currencies::IPlayerCurrencyManager>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Rewards::RewardsManager> {
    using type = Engine::DI::Interfaces<Bustlefield::Rewards::IRewardsManager, Bustlefield::Rewards::IRewardsProvider>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParkBuildings::BuildingsManager> {
    using type = Engine::DI::Interfaces<Bustlefield::ParkBuildings::IBuildingsManager>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Rewards::RewardsViewFactory> {
    using type = Engine::DI::Interfaces<Bustlefield::Rewards::IRewardsViewFactory>;
};
// An empty list adds no service contract, so code that needs the object has to find it by its
// class.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Rewards::RewardOpenSequenceController> {
    using type = Engine::DI::Interfaces<>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Currencies::CurrencyViewFactory> {
    using type = Engine::DI::Interfaces<Bustlefield::Currencies::ICurrencyViewFactory>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParksLoader> {
    using type = Engine::DI::Interfaces<Bustlefield::ParksSystem::IParksLoader>;
};
// Nothing looks the level manager up by a contract. Its initialise hook, which the level's binding
// order relies on, is not named here; none of these lists names a hook.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParkLevelManager> {
    using type = Engine::DI::Interfaces<>;
};
// The level binds its layout to itself as well, so the level manager can reach the wishing wells
// through this contract without knowing the layout class.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParkLayout> {
    using type = Engine::DI::Interfaces<Bustlefield::ParksSystem::IWishingWellsInstanceProvider>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParksViewFactory> {
    using type = Engine::DI::Interfaces<Bustlefield::ParksSystem::IParksViewFactory>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParkUIManager> {
    using type = Engine::DI::Interfaces<>;
};
template <>
struct Engine::DI::InterfacesOf<Bustlefield::ParksSystem::ParkCanvasController> {
    using type = Engine::DI::Interfaces<>;
};
// Just the park logic control is listed. The level manager uses that contract, while the login run
// resolves GameManager by class, so its binding must cover the class as well as this list.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Lifecycle::GameManager> {
    using type = Engine::DI::Interfaces<Bustlefield::Lifecycle::IParkLogicControl>;
};
// Here the contract is PurchaseManager, despite its name having no interface prefix, and
// PurchaseManagerService is the class bound to it.
template <>
struct Engine::DI::InterfacesOf<Bustlefield::Shop::PurchaseManagerService> {
    using type = Engine::DI::Interfaces<Bustlefield::Shop::PurchaseManager>;
};
