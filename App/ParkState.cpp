#include "App/ParkState.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/TouchTargets.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::App {

// Every balance of the current park, as a save written now holds it.
std::vector<std::pair<std::string, int64_t>> CurrentBalances() {
    std::vector<std::pair<std::string, int64_t>> balances;
    auto* project = Engine::DI::ProjectContext::Existing();
    auto* ledger = project ? project->container()->TryResolve<Currencies::IPlayerCurrencyManager>() : nullptr;
    if (!ledger || !ledger->IsCurrentParkAvailable()) return balances;
    for (size_t i = 0; i < std::size(Currencies::kCurrencyNames); ++i)
        balances.emplace_back(Currencies::kCurrencyNames[i],
                              ledger->GetCurrency(static_cast<Currencies::Currency>(i)));
    return balances;
}

std::vector<std::string> PlayerGivenNames() {
    std::vector<std::string> names;
    auto* project = Engine::DI::ProjectContext::Existing();
    auto* player = project ? project->container()->TryResolve<Progress::IPlayerService>() : nullptr;
    if (!player || !player->IsPlayerDataLoaded() || !player->Progress().parksData) return names;
    for (const auto& [id, park] : *player->Progress().parksData)
        if (park && park->parkName && !park->parkName->empty() &&
            VModules::Localization::Localization::GetTranslation(*park->parkName) == *park->parkName)
            names.push_back(*park->parkName);
    return names;
}

namespace {
// Whether a component is a visitor depends on its type alone; the gate asks
// it of every component every frame (a cross-cast between libraries compares
// type names), so each type is cast once. Main thread only.
bool IsVisitor(Engine::Component* c) {
    static std::unordered_map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    return known.emplace(type, dynamic_cast<ITouchableVisitor*>(c) != nullptr).first->second;
}
}  // namespace

// The crowd in the park: how many visitors walk it and the sum of where they stand.
std::pair<int, double> CrowdMotion() {
    int count = 0;
    double sum = 0;
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (IsVisitor(c.get())) {
                const Engine::Vector3 p = go->transform()->position();
                ++count;
                sum += std::abs(p.x) + std::abs(p.y);
                break;
            }
    }
    return {count, sum};
}

uint64_t ParkStateHash() {
    // FNV-1a over what a replay must reproduce.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const double clock = Engine::Time::timeAsDouble();
    mix(&clock, sizeof clock);
    for (const auto& [currency, balance] : CurrentBalances()) {
        mix(currency.data(), currency.size());
        mix(&balance, sizeof balance);
    }
    // Every visitor where it stands, in a millimetre grid: the crowd's whole walk so far.
    for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (IsVisitor(c.get())) {
                const Engine::Vector3 p = go->transform()->position();
                const int64_t at[2] = {std::llround(p.x * 1000), std::llround(p.y * 1000)};
                mix(at, sizeof at);
                break;
            }
    }
    return hash;
}

}  // namespace Bustlefield::App
