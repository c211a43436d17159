/*
 * Turns the JSON table of reward looks into records and publishes them through the asset
 * catalogue. The table is parsed once, and both the registration and the sprite lookup for labels
 * read that one cached copy, so an edited file shows only after a restart. Registration builds
 * nothing itself: it stores builders and loaders that run when an asset is asked for. The collect
 * effects are therefore looked up only when the currency settings load.
 */
#include "Game/economy/RewardVisuals.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/Paths.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/economy/VisualRewardElement.h"

namespace Bustlefield::Rewards {

namespace {
constexpr const char* kTablePath = "Rewards/RewardVisuals.json";

// Takes "#RRGGBB" and returns an opaque colour: "#FF8000" gives about 1, 0.5 and 0. Text of
// another length or without the leading # gives white, which is also what a row without a plate
// gets.
Engine::Color ParseColor(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return Engine::Color::White();
    // Channel i starts at character 1 + 2 * i, past the #, so channel 1 reads characters 3 and 4.
    auto channel = [&](int i) { return static_cast<float>(std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f; };
    try {
        return Engine::Color(channel(0), channel(1), channel(2), 1);
    } catch (const std::exception&) {
        // std::stoi throws on a pair such as "GG"; catching it here lets the rest of the table
        // load.
        return Engine::Color::White();
    }
}
}  // namespace

// Keeps what it can: an unknown currency or a nameless template costs only its own row, and a
// missing list leaves the other one usable. The caller gets the table along with the errors.
RewardVisualsTable RewardVisualsTable::Parse(const std::string& text, std::string* error) {
    RewardVisualsTable table;
    // Joins the messages with "; " so that one string can report several rows; with a null `error`
    // they are dropped.
    auto fail = [&](const std::string& why) {
        if (error) *error += (error->empty() ? "" : "; ") + why;
    };
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // tested next.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        fail("not a JSON object");
        return table;
    }
    if (auto it = json.find("currencies"); it != json.end() && it->is_array()) {
        for (const auto& row : *it) {
            auto name = row.value("currency", std::string());
            auto currency = Currencies::ParseCurrency(name);
            if (!currency) {
                fail("unknown currency \"" + name + "\"");
                continue;
            }
            Currencies::CurrencyVisualItem item;
            item.currency = *currency;
            item.currentyAtlasSpriteCode = row.value("atlasSpriteCode", std::string());
            item.currencySprite = row.value("sprite", std::string());
            item.currencyLocalizationKey = row.value("localizationKey", std::string());
            item.rewardTemplate = row.value("rewardTemplate", std::string());
            item.gachaCardTemplate = row.value("gachaCardTemplate", std::string());
            // Only the address is kept here, since the effect is loaded with the settings. If a
            // currency is listed twice, the later row's address wins, while both rows stay in
            // `currencies`.
            table.collectTemplates[*currency] = row.value("collectTemplate", std::string());
            table.currencies.push_back(std::move(item));
        }
    } else {
        fail("no currencies list");
    }
    if (auto it = json.find("templates"); it != json.end() && it->is_array()) {
        for (const auto& row : *it) {
            RewardTemplateVisual visual;
            visual.name = row.value("name", std::string());
            // The name is both the key in the tile list and the end of the catalogue address, so a
            // template cannot do without it.
            if (visual.name.empty()) {
                fail("a template without a name");
                continue;
            }
            visual.keyArt = row.value("keyArt", std::string());
            visual.plate = ParseColor(row.value("plate", std::string()));
            // Anything but an array of exactly two numbers leaves the default size of 220 by 260
            // in place.
            if (auto size = row.find("size"); size != row.end() && size->is_array() && size->size() == 2 &&
                                              (*size)[0].is_number() && (*size)[1].is_number())
                visual.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
            visual.fontSize = row.value("fontSize", 40);
            visual.rarityBadge = row.value("rarityBadge", false);
            visual.durationText = row.value("durationText", false);
            if (auto extra = row.find("additionalKeyArts"); extra != row.end() && extra->is_array())
                for (const auto& e : *extra)
                    if (e.is_string()) visual.additionalKeyArts.push_back(e.get<std::string>());
            table.templates.push_back(std::move(visual));
        }
    } else {
        fail("no templates list");
    }
    return table;
}

// The first call reads the file and later calls return the same object, so references to it stay
// valid for the run. A failed read is cached too: the table then stays empty and the file is not
// tried again.
const RewardVisualsTable& RewardVisualsTable::Game() {
    static const RewardVisualsTable table = [] {
        const std::string path = Engine::Paths::Data(kTablePath);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            BFTLogger::LogError("The reward visuals table " + path + " cannot be read: no reward tiles are shown");
            return RewardVisualsTable{};
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = Parse(text.str(), &error);
        // Errors do not discard the table; the rows that parsed are still used.
        if (!error.empty()) BFTLogger::LogError("The reward visuals table " + path + ": " + error);
        return parsed;
    }();
    return table;
}

std::shared_ptr<const Engine::Assets::Prefab> VisualRewardList::GetElement(const std::string& name) const {
    auto it = elements.find(name);
    return it == elements.end() ? nullptr : it->second;
}

void RegisterRewardVisuals() {
    using Engine::Assets::Catalogue;
    // The list's address doubles as the mark that registration has been done.
    if (Catalogue::Contains(kVisualRewardsListAddress)) return;
    const auto& table = RewardVisualsTable::Game();
    auto list = std::make_shared<VisualRewardList>();
    for (const auto& visual : table.templates) {
        const std::string address = kRewardTemplatePrefix + visual.name;
        // The builder owns a copy of the record, so it does not depend on the table or the loop
        // variable when it runs later.
        Engine::Assets::Prefab::Builder builder = [visual](Engine::Transform* parent) {
            return VisualRewardElement::Build(visual, parent)->gameObject();
        };
        Catalogue::RegisterPrefab(address, builder, {"RewardTiles"});
        // The list gets its own Prefab with the same builder, so GetElement can hand out a
        // template without a catalogue load.
        list->elements[visual.name] = std::make_shared<Engine::Assets::Prefab>(address, builder);
    }
    if (!Catalogue::Contains(BigShowRewardsPopUp::kTemplateAddress))
        Catalogue::RegisterPrefab(BigShowRewardsPopUp::kTemplateAddress, [](Engine::Transform* parent) {
            return BigShowRewardsPopUp::Build(parent)->gameObject();
        });
    Catalogue::Register<VisualRewardList>(kVisualRewardsListAddress, [list] { return list; });
    // Capturing the table by reference works because it is the static object returned by Game().
    Catalogue::Register<CurrenciesVisualSettings>(kCurrenciesVisualSettingsAddress, [&table] {
        auto settings = std::make_shared<CurrenciesVisualSettings>();
        settings->listCurrencyVisualItems = table.currencies;
        // Works on the copy made above, so the cached table itself never holds loaded effects. A
        // currency with no address, or with one the catalogue does not know, keeps its record
        // without an effect.
        for (auto& item : settings->listCurrencyVisualItems) {
            auto collect = table.collectTemplates.find(item.currency);
            if (collect == table.collectTemplates.end() || collect->second.empty() ||
                !Catalogue::Contains(collect->second))
                continue;
            // Held for the run: the pool keys its copies by the template object.
            Engine::Assets::AsyncOperationHandle held;
            item.collectCurrencyUI = Engine::Assets::LoadNow<Engine::Assets::Prefab>(collect->second, &held);
            if (!item.collectCurrencyUI)
                BFTLogger::LogError("The collect effect " + collect->second + " is not an object template");
        }
        return settings;
    });
}

std::string CurrencySpriteCode(Currencies::Currency currency) {
    for (const auto& item : RewardVisualsTable::Game().currencies)
        if (item.currency == currency && !item.currentyAtlasSpriteCode.empty()) return item.currentyAtlasSpriteCode;
    // insert reports true only for a currency not seen before, which keeps a label that is
    // refreshed often from filling the log.
    static std::set<Currencies::Currency> told;
    if (told.insert(currency).second)
        BFTLogger::LogError("[RewardVisuals] no atlasSpriteCode for the currency " + std::string(Currencies::ToString(currency)) +
                            " in Data/Rewards/RewardVisuals.json: its labels show the amount alone");
    return {};
}

}  // namespace Bustlefield::Rewards
