#pragma once
// The look of reward tiles and currency labels, read from the data table
// Data/Rewards/RewardVisuals.json (see its README), and its registration in
// the asset catalogue: every tile template as the object template
// "Rewards/<name>", the list of them as the asset "VisualRewardsList", and the
// currency records as the asset "CurrenciesVisualSettings".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Math.h"
#include "Game/types/Currency.h"
#include "Game/core/faces/ICurrencyViewFactory.h"

namespace Bustlefield::Rewards {

// One tile template of the table.
struct RewardTemplateVisual {
    std::string name;
    std::string keyArt;
    Engine::Color plate = Engine::Color::White();
    Engine::Vector2 size{220, 260};
    int fontSize = 40;
    bool rarityBadge = false;
    std::vector<std::string> additionalKeyArts;
    bool durationText = false;
};

struct RewardVisualsTable {
    std::vector<Currencies::CurrencyVisualItem> currencies;
    std::vector<RewardTemplateVisual> templates;
    // Address of each currency's collect effect template (resolved when the settings load).
    std::map<Currencies::Currency, std::string> collectTemplates;

    // The table of the game's data folder, read once; empty (and logged) when unreadable.
    static const RewardVisualsTable& Game();
    // Parses the table's JSON text; errors are appended to `error`.
    static RewardVisualsTable Parse(const std::string& text, std::string* error);
};

// The tile templates by name ("VisualRewardsList").
class VisualRewardList {
public:
    std::map<std::string, std::shared_ptr<const Engine::Assets::Prefab>> elements;
    // The template, or null.
    std::shared_ptr<const Engine::Assets::Prefab> GetElement(const std::string& name) const;
};

// The currency visual records ("CurrenciesVisualSettings"), one per currency.
class CurrenciesVisualSettings {
public:
    std::vector<Currencies::CurrencyVisualItem> listCurrencyVisualItems;
};

inline constexpr const char* kVisualRewardsListAddress = "VisualRewardsList";
inline constexpr const char* kCurrenciesVisualSettingsAddress = "CurrenciesVisualSettings";
inline constexpr const char* kRewardTemplatePrefix = "Rewards/";

// Registers the templates and the two assets once (again after a catalogue Clear).
void RegisterRewardVisuals();

// The inline sprite a label shows for the currency ("<sprite name=gold>"): a price or a
// reward amount shows the currency's icon, never its enum name. Empty, with an error
// logged once, for a currency the table has no code for.
std::string CurrencySpriteCode(Currencies::Currency currency);

}  // namespace Bustlefield::Rewards
