/*
 * Keeps balance texts, price colours and buttons in step with the player's currency, and fills
 * labels from the settings. The currency components share a pattern: InjectFrom brings the
 * manager, OnEnable subscribes to CurrencyChanged, and the handler skips other currencies before
 * reading the balance anew. A missing manager counts as a balance of 0. CurrencyUIChanger draws
 * nothing itself but tells its element whether the price is covered. ConfigText depends on no
 * balance: it reads a settings value and listens for the translation of its key.
 */
#include "Game/ui/widgets/CurrencyWidgets.h"

#include "Engine/UI/TextOutline.h"

#include "Game/core/formatting/StringExtension.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/Config.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/TimeFormatter.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "VModules/Localization/TextListener.h"
#include "Game/types/TextColours.h"

namespace Bustlefield::UIWidgets {

using VEventManager::EventManager;

// Gives 0 for None and also while the settings are not there, so a caller cannot tell a missing
// value from a real 0.
int32_t ReadConfigValue(const Config* config, ConfigValue value) {
    if (!config || !config->HasData()) return 0;
    const auto* settings = config->SettingsConfig();
    if (!settings) return 0;
    switch (value) {
        case ConfigValue::OfflineIncomeGemsFactor: return settings->offlineGemsMultiplierFactor;
        case ConfigValue::OfflineIncomeGemsPrice: return settings->offlineGemsMultiplierPrice;
        case ConfigValue::OfflineIncomeAdsFactor: return settings->adOfflineIncomeFactor;
        case ConfigValue::None: break;
    }
    return 0;
}

// ---- the affordability watcher ----------------------------------------------------------------
void CurrencyUIChanger::InjectFrom(Engine::DI::Container& c) {
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
    // Forced, because a comparison with m_sufficient could skip an element that has not been told
    // anything yet.
    UpdateValue(true);
}

void CurrencyUIChanger::OnEnable() {
    // Any element on the object will do: a button, a building button, a screen.
    if (!m_element) m_element = GetComponent<ICurrencyUIChanger>();
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &CurrencyUIChanger::OnCurrencyChanged);
}

void CurrencyUIChanger::OnDisable() {
    m_subscriptions.Clear();
}

// Compares the balance with the element's limit: with a limit of 50, a balance of 49 is
// insufficient and 50 is sufficient. Without force the element is called only when the result
// differs from the stored one, so a drop from 60 to 55 normally passes in silence.
void CurrencyUIChanger::UpdateValue(bool force) {
    if (!m_element) return;
    const int64_t limit = m_element->GetCurrencyLimit();
    const int64_t balance = m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrency(m_currency) : 0;
    // A price of 0 means "no price set", never "free".
    const bool sufficient = limit >= 1 && balance >= limit;
    // The element's answer is stored, not the computed result. An element that answers differently
    // is therefore called again at the next change of this currency, even if the result is the
    // same.
    if (force || sufficient != m_sufficient) m_sufficient = m_element->OnCurrencyUIChange(sufficient);
}

void CurrencyUIChanger::SetElement(ICurrencyUIChanger* element, Currency currency) {
    m_element = element;
    m_currency = currency;
    // m_sufficient describes the previous element, so the new one must be told regardless.
    UpdateValue(true);
}

void CurrencyUIChanger::SetCurrency(Currency currency) {
    m_currency = currency;
    UpdateValue(true);
}

void CurrencyUIChanger::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (e.currency == m_currency) UpdateValue(false);
}

// ---- the affordable button --------------------------------------------------------------------
void VButtonCurrencyChanger::Awake() {
    if (!m_button) m_button = GetComponent<VModules::Buttons::VButtonUI>();
}

// Returning the value unchanged tells the watcher it was accepted, so the next unforced call comes
// when the result flips. A missing button does not alter the answer.
bool VButtonCurrencyChanger::OnCurrencyUIChange(bool sufficient) {
    EnableButton(sufficient);
    return sufficient;
}

void VButtonCurrencyChanger::EnableButton(bool enabled) {
    if (!m_button) return;
    if (enabled)
        m_button->button().Enable();
    else
        m_button->button().Disable();
}

// ---- the price colour -------------------------------------------------------------------------
void CurrencyTextColorChanger::InjectFrom(Engine::DI::Container& c) {
    m_config = Config::Instance();
    m_playerCurrencyManager = c.TryResolve<Currencies::IPlayerCurrencyManager>();
}

int32_t CurrencyTextColorChanger::GetConfigPrice() const {
    // Of the settings, only the gems price is used as a price here; the factors give 0.
    return m_configValue == ConfigValue::OfflineIncomeGemsPrice ? ReadConfigValue(m_config, m_configValue) : 0;
}

void CurrencyTextColorChanger::Awake() {
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
}

void CurrencyTextColorChanger::Start() {
    // A configured setting replaces the price held so far; with None that price stays.
    if (m_configValue != ConfigValue::None) m_price = GetConfigPrice();
    UpdateVisuals();
}

void CurrencyTextColorChanger::UpdateVisuals() {
    if (!m_text) return;
    const int64_t balance = m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrency(m_currency) : 0;
    // A balance equal to the price is enough: against a price of 10, 10 gets m_sufficientColor and
    // 9 gets m_insufficientColor. A price of 0 with a balance of 0 gets the sufficient colour,
    // unlike the rule in CurrencyUIChanger.
    m_text->color = balance < m_price ? m_insufficientColor : m_sufficientColor;
    Engine::UI::SetOutline(m_text);  // the band keeps either colour readable on the plate
}

void CurrencyTextColorChanger::OnEnable() {
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &CurrencyTextColorChanger::OnCurrencyChanged);
}

void CurrencyTextColorChanger::OnDisable() {
    m_subscriptions.Clear();
}

void CurrencyTextColorChanger::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (e.currency == m_currency) UpdateVisuals();
}

// ---- the live balance -------------------------------------------------------------------------
void CurrencyUpdater::InjectFrom(Engine::DI::Container& c) {
    Construct(c.TryResolve<Currencies::IPlayerCurrencyManager>());
}

void CurrencyUpdater::Awake() {
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
    UpdateCurrency();
}

// Writes the full balance from the manager, not a step from the event, so the text cannot drift
// from it by adding up changes.
void CurrencyUpdater::UpdateCurrency() {
    if (!m_text) return;
    const int64_t balance = m_playerCurrencyManager ? m_playerCurrencyManager->GetCurrency(currency) : 0;
    m_text->SetText(NumbersFormatter::ToKMBBold(balance));
}

void CurrencyUpdater::OnEnable() {
    // Changes made while the component was disabled went unheard, so the text is refreshed on the
    // way back.
    UpdateCurrency();
    m_subscriptions.Listen<GameEvents::CurrencyChanged>(this, &CurrencyUpdater::OnCurrencyChanged);
    m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &CurrencyUpdater::OnParkInitialised);
}

void CurrencyUpdater::OnDisable() {
    m_subscriptions.Clear();
}

void CurrencyUpdater::OnCurrencyChanged(const GameEvents::CurrencyChanged& e) {
    if (e.currency == currency) UpdateCurrency();
}

// A park's start refreshes the text for whichever currency is shown, without waiting for a
// CurrencyChanged.
void CurrencyUpdater::OnParkInitialised(const GameEvents::ParkInitialised&) { UpdateCurrency(); }

// ---- the settings text ------------------------------------------------------------------------
void ConfigText::InjectFrom(Engine::DI::Container& c) {
    (void)c;
    Construct(Config::Instance());
}

void ConfigText::Awake() {
    if (!m_text) m_text = GetComponent<Engine::UI::Text>();
}

void ConfigText::Construct(Config* config) {
    m_config = config;
    UpdateParametersText();
}

// Reads the setting into m_params, then shows it in one of two ways. With a value of 3 and a key,
// UpdateText puts "3" into the translated text; with no key, or with m_omitKey set, the label is
// just "3". If the setting is None as well, the label is left alone.
void ConfigText::UpdateParametersText() {
    m_params.clear();
    if (m_configValue != ConfigValue::None) m_params.push_back(std::to_string(ReadConfigValue(m_config, m_configValue)));
    if (m_omitKey || m_textKey.empty()) {
        // A text without a key always names a settings value.
        if (m_text && !m_params.empty()) m_text->SetText(m_params.front());
        return;
    }
    // The old registration goes first, so calling this again leaves one listener, not two.
    // m_params is already filled at this point because UpdateText reads it.
    StopListening();
    m_registered = true;
    VModules::Localization::Localization::StartListeningForChanges(
        m_textKey, VModules::Localization::TextListener::Of(this, &ConfigText::UpdateText));
}

void ConfigText::UpdateText(const std::string& newValue) {
    if (m_text) m_text->SetText(StringExtension::FormatPlaceholders(newValue, m_params));
}

// Takes off the same pair of key and listener that was registered, so m_textKey must not change in
// between. m_registered makes a second call do nothing.
void ConfigText::StopListening() {
    if (!m_registered) return;
    m_registered = false;
    VModules::Localization::Localization::StopListeningForChanges(
        m_textKey, VModules::Localization::TextListener::Of(this, &ConfigText::UpdateText));
}

void ConfigText::OnDestroy() { StopListening(); }

// Covers an object that goes without OnDestroy: the listener is made from this address and must
// not outlive it.
ConfigText::~ConfigText() { StopListening(); }

// ---- scene kinds ------------------------------------------------------------------------------
namespace {
// The names keep the order of kCurrencyNames, because the setters below cast the chosen index
// straight to Currency.
std::vector<std::string> CurrencyNames() {
    std::vector<std::string> names;
    for (auto name : Currencies::kCurrencyNames) names.emplace_back(name);
    return names;
}
// The chosen position is cast to ConfigValue, so this order must match the enum's values.
const std::vector<std::string> kConfigValues{"None", "OfflineIncomeGemsFactor", "OfflineIncomeGemsPrice",
                                             "OfflineIncomeAdsFactor"};
}  // namespace

// Gives each component its scene name and its fields, each with a default and a setter. A default
// of 0 for configValue picks the first entry, "None".
void RegisterCurrencyWidgetKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<CurrencyUpdater>("CurrencyUpdater")
        .Enum("currency", CurrencyNames(), 0, [](CurrencyUpdater& u, int v) { u.currency = Currency(v); });
    Register<CurrencyUIChanger>("CurrencyUIChanger")
        .Enum("currency", CurrencyNames(), 0, [](CurrencyUIChanger& u, int v) { u.m_currency = Currency(v); });
    Register<VButtonCurrencyChanger>("VButtonCurrencyChanger")
        .Int("price", 0, [](VButtonCurrencyChanger& b, int v) { b.m_price = v; });
    // A price given here lasts only while configValue is None, since Start overwrites it
    // otherwise.
    Register<CurrencyTextColorChanger>("CurrencyTextColorChanger")
        .Enum("currency", CurrencyNames(), 0, [](CurrencyTextColorChanger& t, int v) { t.m_currency = Currency(v); })
        .Colour("sufficientColor", Engine::Color::White(), [](CurrencyTextColorChanger& t, Engine::Color c) { t.m_sufficientColor = c; })
        .Colour("insufficientColor", TextColours::kUnaffordable, [](CurrencyTextColorChanger& t, Engine::Color c) { t.m_insufficientColor = c; })
        .Enum("configValue", kConfigValues, 0, [](CurrencyTextColorChanger& t, int v) { t.m_configValue = ConfigValue(v); })
        .Int("price", 0, [](CurrencyTextColorChanger& t, int v) { t.SetPrice(v); });
    Register<ConfigText>("ConfigText")
        .Text("textKey", "", [](ConfigText& t, const std::string& v) { t.m_textKey = v; })
        .Bool("omitKey", false, [](ConfigText& t, bool v) { t.m_omitKey = v; })
        .Enum("configValue", kConfigValues, 0, [](ConfigText& t, int v) { t.m_configValue = ConfigValue(v); });
}

}  // namespace Bustlefield::UIWidgets
