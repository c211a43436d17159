/*
 * Builds a graph of offer conditions from the configuration and answers whether a named one holds.
 * UpdateConditions makes leaves through OfferConditionFactory, adds a node for each combined row,
 * refuses nodes that form cycles or nest too deep, and links the rest. EvaluateCondition finds a
 * node and evaluates it recursively. Nodes cache their answers, so a change in the player's state
 * shows only after an invalidation or a forced evaluation. Leaves read live state through service
 * pointers they do not own, so the services must outlive the system.
 */
#include "Game/economy/offers/OfferConditions.h"

#include <charconv>
#include <optional>

#include "Engine/Core/Application.h"
#include "Game/config/Config.h"
#include "Game/config/ConfigDataNew.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/OffersData.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/platform_bridge/IPlayerLogin.h"
#include "Game/core/faces/IParkActionsService.h"

namespace Bustlefield::Shops {

namespace {
constexpr const char* kTag = "Offers";

// The enum value is the index into the table, so the names must stay in the order of the enum. A
// value outside it prints as its number: 14 gives "14", and -1 becomes a huge index and gives
// "-1".
std::string Name(ConditionType t) {
    static const char* names[] = {"OfferPurchased", "Platform", "Country", "DaysSinceInstall", "ParkAction",
                                  "UserId", "MoneySpentLifetime", "MoneySpentDuringPeriod", "CurrentSoftCurrency",
                                  "CurrentHardCurrency", "CurrentSpecialCurrency", "CurrentExpansion", "OfferExpired", "None"};
    const auto i = static_cast<size_t>(t);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(t));
}
std::string Name(ConditionOperator o) {
    static const char* names[] = {"Greater", "GreaterOrEqual", "Less", "LessOrEqual", "Equal",
                                  "NotEqual", "Includes", "DoesNotInclude", "None"};
    const auto i = static_cast<size_t>(o);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(o));
}
std::string Name(LogicalOperator o) {
    static const char* names[] = {"AND", "OR", "NOT", "NONE"};
    const auto i = static_cast<size_t>(o);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(o));
}

// Shared by the leaves and the helpers for an operator they cannot apply; each caller then answers
// false.
void LogUnsupported(ConditionType t, ConditionOperator o) {
    BFTLogger::LogError("Condition " + Name(t) + " with unsupported operator " + Name(o), kTag);
}

// A number the value names; a text that is not one is logged and reads as 0.
int64_t ParseValue(ConditionType t, const std::string& text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed. "-3" passes, while "12abc" stops early, and "+5", " 5",
    // an empty text and a number too large for 64 bits are refused as well. The leaf is still
    // built after a refusal and compares with 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        BFTLogger::LogError("Condition " + Name(t) + " has a value that is not a whole number: \"" + text + "\"", kTag);
        return 0;
    }
    return value;
}

// Compares byte by byte, so "us" equals "US" but letters outside the single-byte locale rules are
// not folded. The cast to unsigned char is needed because tolower is undefined for negative values
// other than EOF.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Common tail of the Validate methods: the message is written only on refusal, so a caller's text
// stays untouched when the operator is allowed.
bool ValidateSet(ConditionType t, ConditionOperator o, bool allowed, std::string& message) {
    if (allowed) return true;
    message = "unsupported operator " + Name(o) + " for " + Name(t);
    return false;
}

// None counts as Includes, so a row that leaves the operator out asks whether the thing is there.
bool IsIncludeOperator(ConditionOperator o) {
    return o == ConditionOperator::None || o == ConditionOperator::Includes || o == ConditionOperator::DoesNotInclude;
}

// ---- the leaves ----------------------------------------------------------------------------------
class ConditionOfferPurchased : public SimpleOfferCondition {
public:
    ConditionOfferPurchased(ConditionOperator o, const std::string& d, Progress::IPlayerService* p)
        : SimpleOfferCondition(o, d, ConditionType::OfferPurchased), m_playerServices(p) {}
    // Without loaded player data the offer counts as not bought, so Includes is false and
    // DoesNotInclude is true. A stored count of 0 reads the same as no entry.
    bool Evaluate() override {
        bool bought = false;
        if (m_playerServices && m_playerServices->IsPlayerDataLoaded()) {
            const auto& purchased = m_playerServices->Offers().offersPurchased;
            const int32_t* count = purchased ? purchased->TryGet(m_data) : nullptr;
            bought = count && *count > 0;
        }
        switch (m_conditionOperator) {
            case ConditionOperator::Includes:
            case ConditionOperator::None: return bought;
            case ConditionOperator::DoesNotInclude: return !bought;
            default: LogUnsupported(m_type, m_conditionOperator); return false;
        }
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, IsIncludeOperator(m_conditionOperator), m); }

private:
    Progress::IPlayerService* m_playerServices;
};

class ConditionPlatform : public SimpleOfferCondition {
public:
    // The names are matched exactly: "ios" is logged and leaves m_platform empty. Equal then fails
    // on every device and NotEqual holds on every device.
    ConditionPlatform(ConditionOperator o, const std::string& d) : SimpleOfferCondition(o, d, ConditionType::Platform) {
        if (d == "Android" || d == "iOS") m_platform = d;
        else BFTLogger::LogError("unsupported platform " + d, kTag);
        // The platform cannot change while the program runs, so an ordinary invalidation may keep
        // this answer.
        m_protectCache = true;
    }
    bool Evaluate() override {
        const bool same = !m_platform.empty() && m_platform == Engine::Application::platform();
        switch (m_conditionOperator) {
            case ConditionOperator::Equal: return same;
            case ConditionOperator::NotEqual: return !same;
            default: LogUnsupported(m_type, m_conditionOperator); return false;
        }
    }
    bool Validate(std::string& m) const override {
        return ValidateSet(m_type, m_conditionOperator,
                           m_conditionOperator == ConditionOperator::Equal || m_conditionOperator == ConditionOperator::NotEqual, m);
    }

private:
    std::string m_platform;  // empty: matches no device
};

class ConditionCountry : public SimpleOfferCondition {
public:
    ConditionCountry(ConditionOperator o, const std::string& d, Progress::IPlayerService* p)
        : SimpleOfferCondition(o, d, ConditionType::Country), m_playerService(p) {
        m_protectCache = true;
    }
    bool Evaluate() override {
        std::string code;
        if (m_playerService && m_playerService->IsPlayerDataLoaded())
            code = m_playerService->AnalyticsUserData().countryCode.value_or("");
        // The comparison ignores case, so a configured "us" matches a stored "US". An absent
        // country code takes part as an empty string.
        return ConditionHelper::EvaluateStr(m_type, code, m_conditionOperator, m_data);
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, ConditionHelper::IsStrOperator(m_conditionOperator), m); }

private:
    Progress::IPlayerService* m_playerService;
};

class ConditionDaysSinceInstall : public SimpleOfferCondition {
public:
    // The base class is constructed before the members, so m_type is already set when ParseValue
    // uses it for its log. Parsing here reports a bad text once per build and not at each
    // evaluation.
    ConditionDaysSinceInstall(ConditionOperator o, const std::string& d, Progress::IPlayerService* p)
        : SimpleOfferCondition(o, d, ConditionType::DaysSinceInstall), m_playerService(p), m_value(ParseValue(m_type, d)) {}
    bool Evaluate() override {
        // Missing player data fails the condition whatever the operator is, so even NotEqual does
        // not hold before the load.
        if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
        return ConditionHelper::EvaluateInt(m_type, m_playerService->AnalyticsUserData().FullDaysPassedSinceFirstSession(),
                                            m_conditionOperator, m_value);
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, ConditionHelper::IsIntOperator(m_conditionOperator), m); }

private:
    Progress::IPlayerService* m_playerService;
    int64_t m_value;
};

class ConditionParkAction : public SimpleOfferCondition {
public:
    ConditionParkAction(ConditionOperator o, const std::string& d, Progression::IParkActionsService* s)
        : SimpleOfferCondition(o, d, ConditionType::ParkAction), m_parkActionService(s) {}
    // The operator plays no part in the answer: an action triggered at least once holds. Validate
    // therefore accepts None alone.
    bool Evaluate() override {
        if (!m_parkActionService) return false;
        const auto& counts = m_parkActionService->ParkActionsTimesTriggered();
        const auto it = counts.find(m_data);
        // An id the service does not list is reported as a configuration error, unlike a listed
        // action with count 0, which is simply false.
        if (it == counts.end()) {
            BFTLogger::LogError(m_data + " is not a ParkAction", kTag);
            return false;
        }
        return it->second > 0;
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, m_conditionOperator == ConditionOperator::None, m); }

private:
    Progression::IParkActionsService* m_parkActionService;
};

class ConditionUserID : public SimpleOfferCondition {
public:
    ConditionUserID(ConditionOperator o, const std::string& d, Qn::IPlayerLogin* login)
        : SimpleOfferCondition(o, d, ConditionType::UserId), m_login(login) {}
    bool Evaluate() override {
        // Without a login service the id is the empty string, so Equal fails against any id that
        // is not empty and NotEqual holds.
        return ConditionHelper::EvaluateStr(m_type, m_login ? m_login->LoginId() : std::string(), m_conditionOperator, m_data);
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, ConditionHelper::IsStrOperator(m_conditionOperator), m); }

private:
    Qn::IPlayerLogin* m_login;
};

class ConditionCurrentCurrency : public SimpleOfferCondition {
public:
    // One class serves the soft, hard and special currency. The factory passes the type, which
    // logs and GetString show, together with the currency that is read.
    ConditionCurrentCurrency(ConditionType t, ConditionOperator o, const std::string& d, Currencies::IPlayerCurrencyManager* l,
                             Currencies::Currency c)
        : SimpleOfferCondition(o, d, t), m_playerCurrencyManager(l), m_value(ParseValue(t, d)), m_currency(c) {}
    bool Evaluate() override {
        if (!m_playerCurrencyManager) return false;
        return ConditionHelper::EvaluateInt(m_type, m_playerCurrencyManager->GetCurrency(m_currency), m_conditionOperator, m_value);
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, ConditionHelper::IsIntOperator(m_conditionOperator), m); }

private:
    Currencies::IPlayerCurrencyManager* m_playerCurrencyManager;
    int64_t m_value;
    Currencies::Currency m_currency;
};

class ConditionCurrentExpansion : public SimpleOfferCondition {
public:
    ConditionCurrentExpansion(ConditionOperator o, const std::string& d, Progress::IPlayerService* p)
        : SimpleOfferCondition(o, d, ConditionType::CurrentExpansion), m_playerService(p), m_value(ParseValue(m_type, d)) {}
    bool Evaluate() override {
        if (!m_playerService || !m_playerService->IsPlayerDataLoaded()) return false;
        const auto& park = m_playerService->Progress().currentParkData;
        // Counts unlocked areas. With 4 of them, "GreaterOrEqual 3" holds; no current park or no
        // area list counts as 0, so "Less 1" holds then.
        const int64_t areas = park && park->unlockedAreas ? static_cast<int64_t>(park->unlockedAreas->size()) : 0;
        return ConditionHelper::EvaluateInt(m_type, areas, m_conditionOperator, m_value);
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, ConditionHelper::IsIntOperator(m_conditionOperator), m); }

private:
    Progress::IPlayerService* m_playerService;
    int64_t m_value;
};

class ConditionOfferExpired : public SimpleOfferCondition {
public:
    ConditionOfferExpired(ConditionOperator o, const std::string& d, IOffersService* s)
        : SimpleOfferCondition(o, d, ConditionType::OfferExpired), m_offersService(s) {}
    bool Evaluate() override {
        // Without an offers service nothing counts as expired, which makes DoesNotInclude true.
        const bool expired = m_offersService && m_offersService->WasOfferExpired(m_data);
        switch (m_conditionOperator) {
            case ConditionOperator::Includes:
            case ConditionOperator::None: return expired;
            case ConditionOperator::DoesNotInclude: return !expired;
            default: LogUnsupported(m_type, m_conditionOperator); return false;
        }
    }
    bool Validate(std::string& m) const override { return ValidateSet(m_type, m_conditionOperator, IsIncludeOperator(m_conditionOperator), m); }

private:
    IOffersService* m_offersService;
};
}  // namespace

// ---- nodes ---------------------------------------------------------------------------------------
bool OfferBaseCondition::Evaluate() {
    BFTLogger::LogError("evaluating base condition", kTag);
    return false;
}

// The flag is all that is cleared; m_cacheValue is left behind and must not be read while m_cached
// is false. A protected node gives up its answer only when force is set.
void OfferBaseCondition::InvalidateCache(bool force) {
    if (force || !m_protectCache) m_cached = false;
}

// Evaluate runs once and its answer, false included, is reused until an invalidation. Parents come
// through here for their operands, so a leaf shared by several rows is read once for all of them.
bool OfferBaseCondition::EvaluateOrGetCahce() {
    if (m_cached) return m_cacheValue;
    m_cacheValue = Evaluate();
    m_cached = true;
    return m_cacheValue;
}

// A refused node is false before its operands are looked at. A NOT above a refused or unresolved
// operand is therefore true.
bool CompundOfferCondition::Evaluate() {
    if (m_refused) return false;
    // An operand that did not resolve (logged when the tree was built) fails.
    auto value = [](const std::shared_ptr<OfferBaseCondition>& c) { return c && c->EvaluateOrGetCahce(); };
    switch (m_logicalOperator) {
        // NOT takes its operand from the right side only; a left operand has no effect on the
        // answer.
        case LogicalOperator::NOT: return !value(m_right);
        // OR and AND stop as soon as the left side decides, so the right side may stay unevaluated
        // and uncached.
        case LogicalOperator::OR: return value(m_left) || value(m_right);
        case LogicalOperator::AND: return value(m_left) && value(m_right);
        default: BFTLogger::LogError("evaluating uninitialized condition", kTag); return false;
    }
}

// Clears downwards, because a fresh evaluation here would otherwise read stale operands. The
// recursion ends because UpdateConditions gives refused rows no operands, which breaks each cycle.
// Evaluate and GetString rest on the same rule.
void CompundOfferCondition::InvalidateCache(bool force) {
    OfferBaseCondition::InvalidateCache(force);
    if (m_left) m_left->InvalidateCache(force);
    if (m_right) m_right->InvalidateCache(force);
}

// Writes the expression with the operands in brackets, such as "(Platform Equal iOS) AND (Country
// Equal US)". An unresolved operand shows as empty brackets.
std::string CompundOfferCondition::GetString() const {
    const std::string right = m_right ? m_right->GetString() : "";
    if (m_logicalOperator == LogicalOperator::NOT) return Name(m_logicalOperator) + " (" + right + ")";
    return "(" + (m_left ? m_left->GetString() : "") + ") " + Name(m_logicalOperator) + " (" + right + ")";
}

std::string SimpleOfferCondition::GetString() const {
    return Name(m_type) + " " + Name(m_conditionOperator) + " " + m_data;
}

// ---- helpers -------------------------------------------------------------------------------------
bool ConditionHelper::IsIntOperator(ConditionOperator op) {
    return op == ConditionOperator::Greater || op == ConditionOperator::GreaterOrEqual || op == ConditionOperator::Less ||
           op == ConditionOperator::LessOrEqual || op == ConditionOperator::Equal || op == ConditionOperator::NotEqual;
}

bool ConditionHelper::IsStrOperator(ConditionOperator op) {
    return op == ConditionOperator::Equal || op == ConditionOperator::NotEqual;
}

// The live value stands on the left: with 5 gems and "Greater 3" the test is 5 > 3. Turning the
// sides round would invert the four ordering operators.
bool ConditionHelper::EvaluateInt(ConditionType type, int64_t live, ConditionOperator op, int64_t configured) {
    switch (op) {
        case ConditionOperator::Greater: return live > configured;
        case ConditionOperator::GreaterOrEqual: return live >= configured;
        case ConditionOperator::Less: return live < configured;
        case ConditionOperator::LessOrEqual: return live <= configured;
        case ConditionOperator::Equal: return live == configured;
        case ConditionOperator::NotEqual: return live != configured;
        default: LogUnsupported(type, op); return false;
    }
}

// Only equality is defined for texts; other operators are logged and give false.
bool ConditionHelper::EvaluateStr(ConditionType type, const std::string& live, ConditionOperator op, const std::string& configured) {
    switch (op) {
        case ConditionOperator::Equal: return EqualsIgnoreCase(live, configured);
        case ConditionOperator::NotEqual: return !EqualsIgnoreCase(live, configured);
        default: LogUnsupported(type, op); return false;
    }
}

// Returns null for a type without a case, such as MoneySpentLifetime, and the caller has to leave
// such a row out. The operator is not checked here; a leaf with an unsuitable one is still built.
std::shared_ptr<SimpleOfferCondition> OfferConditionFactory::GetCondition(ConditionType type, ConditionOperator op,
                                                                          const std::string& data,
                                                                          const ConditionServices& s) {
    using Currencies::Currency;
    switch (type) {
        case ConditionType::OfferPurchased: return std::make_shared<ConditionOfferPurchased>(op, data, s.playerService);
        case ConditionType::Platform: return std::make_shared<ConditionPlatform>(op, data);
        case ConditionType::Country: return std::make_shared<ConditionCountry>(op, data, s.playerService);
        case ConditionType::DaysSinceInstall: return std::make_shared<ConditionDaysSinceInstall>(op, data, s.playerService);
        case ConditionType::ParkAction: return std::make_shared<ConditionParkAction>(op, data, s.parkActionService);
        case ConditionType::UserId: return std::make_shared<ConditionUserID>(op, data, s.login);
        case ConditionType::CurrentSoftCurrency:
            return std::make_shared<ConditionCurrentCurrency>(type, op, data, s.playerCurrencyManager, Currency::Gold);
        case ConditionType::CurrentHardCurrency:
            return std::make_shared<ConditionCurrentCurrency>(type, op, data, s.playerCurrencyManager, Currency::Gems);
        case ConditionType::CurrentSpecialCurrency:
            return std::make_shared<ConditionCurrentCurrency>(type, op, data, s.playerCurrencyManager, Currency::Special);
        case ConditionType::CurrentExpansion: return std::make_shared<ConditionCurrentExpansion>(op, data, s.playerService);
        case ConditionType::OfferExpired: return std::make_shared<ConditionOfferExpired>(op, data, s.offersService);
        default:
            BFTLogger::LogError("can't process condition type " + Name(type), kTag);
            return nullptr;
    }
}

// ---- the system ----------------------------------------------------------------------------------
ConditionSystem::ConditionSystem(Progress::IPlayerService* playerService, Progression::IParkActionsService* parkActionService,
                                 Currencies::IPlayerCurrencyManager* playerCurrencyManager, Config* config,
                                 IOffersService* offersService, Qn::IPlayerLogin* login)
    : m_services{playerService, parkActionService, playerCurrencyManager, offersService, login}, m_config(config) {}

// Discards the whole graph and with it every cached answer, protected ones included, since the
// leaves are new objects. Without configuration data the map stays empty, and each id that is not
// empty then evaluates false.
void ConditionSystem::UpdateConditions() {
    m_conditions.clear();
    if (!m_config || !m_config->HasData()) return;
    const auto& data = m_config->Data();
    for (const auto& row : data.offerConditions) {
        // A row the factory turns down gets no entry, so a combined row naming it ends up with an
        // unresolved operand.
        if (auto leaf = OfferConditionFactory::GetCondition(row.type, row.conditionalOperator, row.value, m_services))
            m_conditions[row.id] = std::move(leaf);
    }
    // Used as a set of names: GetCondition asks only whether an id is present.
    std::map<std::string, bool> parkActionIds;
    for (const auto& row : data.parkActions) parkActionIds[row.id] = true;
    // Every combined node exists before any is linked, so rows may name later rows.
    std::vector<std::shared_ptr<CompundOfferCondition>> nodes;
    for (const auto& row : data.offerCombinedConditions) {
        // Also triggers when a combined row takes the id of a leaf, which it then replaces in the
        // map.
        if (m_conditions.count(row.id)) BFTLogger::LogError("condition " + row.id + " is defined twice; the later one holds", kTag);
        auto node = std::make_shared<CompundOfferCondition>(row.logicalOperator);
        m_conditions[row.id] = node;
        // One node is pushed for each row, duplicates included, because the linking loop pairs
        // nodes[i] with row i.
        nodes.push_back(node);
    }
    // Cycles have to be found first: FindTooDeep skips the rows marked here, and its height would
    // have no end on a cycle.
    const std::vector<bool> cyclic = FindCycles();
    const std::vector<bool> tooDeep = FindTooDeep(cyclic);
    for (size_t i = 0; i < nodes.size(); ++i) {
        const auto& row = data.offerCombinedConditions[i];
        if (cyclic[i] || tooDeep[i]) {
            // A refused node is left without operands as well, so no recursive walk can pass
            // through it. It stays in the map, and rows naming it get a node that is false.
            nodes[i]->Refuse();
            continue;
        }
        nodes[i]->SetLeft(GetCondition(row.left, parkActionIds));
        nodes[i]->SetRight(GetCondition(row.right, parkActionIds));
    }
}

// Walks the operand names depth first and marks the rows of a cycle when an operand leads back to
// a row on the current path. With A naming B and B naming A, the path is A, B, the operand A is
// found on it, both are marked and "A -> B -> A" is logged. Both operands count whatever the
// logical operator is, so the left one of a NOT row can close a cycle too.
std::vector<bool> ConditionSystem::FindCycles() const {
    const auto& rows = m_config->Data().offerCombinedConditions;
    // A name resolves to the last combined row of that id, as the map does.
    std::map<std::string, size_t> byId;
    for (size_t i = 0; i < rows.size(); ++i) byId[rows[i].id] = i;
    std::vector<bool> cyclic(rows.size(), false);
    // 0 unvisited, 1 on the current path, 2 done. Walked with an explicit
    // stack: a long chain of rows must not exhaust the call stack.
    std::vector<int> state(rows.size(), 0);
    struct Frame {
        size_t row;
        int operand;  // 0 left, 1 right, 2 finished
    };
    for (size_t start = 0; start < rows.size(); ++start) {
        if (state[start] != 0) continue;
        std::vector<Frame> path{{start, 0}};
        state[start] = 1;
        while (!path.empty()) {
            Frame& top = path.back();
            // Both operands are done, so the row leaves the path. State 2 keeps later starts from
            // walking it again.
            if (top.operand == 2) {
                state[top.row] = 2;
                path.pop_back();
                continue;
            }
            const std::string& name = top.operand == 0 ? rows[top.row].left : rows[top.row].right;
            // Advanced before the push below: push_back may move the frames and invalidate top,
            // and on return the row must go on with its next operand.
            ++top.operand;
            const auto it = byId.find(name);
            // Leaves, park actions and unknown names have no operands of their own, so they cannot
            // be part of a cycle.
            if (name.empty() || it == byId.end()) continue;
            const size_t next = it->second;
            if (state[next] == 0) {
                state[next] = 1;
                path.push_back({next, 0});
            } else if (state[next] == 1) {
                std::string names;
                // State 1 means the row is on the path, so the search from the bottom must meet
                // it. With D naming A in the example above, the path is D, A, B and first becomes
                // 1: D is not marked and merely sees A as false.
                size_t first = 0;
                while (path[first].row != next) ++first;
                for (size_t k = first; k < path.size(); ++k) {
                    cyclic[path[k].row] = true;
                    names += rows[path[k].row].id + " -> ";
                }
                names += rows[next].id;
                BFTLogger::LogError("combined conditions form a cycle (" + names + "); they evaluate false", kTag);
            }
        }
    }
    return cyclic;
}

// Finds the rows whose nesting exceeds kMaxConditionDepth, which bounds the recursion of Evaluate,
// InvalidateCache and GetString. A row over plain leaves has height 1, a row naming it has 2. A
// row above a refused one is higher still, so it is refused too, while the rows within the limit
// below them keep working.
std::vector<bool> ConditionSystem::FindTooDeep(const std::vector<bool>& cyclic) const {
    const auto& rows = m_config->Data().offerCombinedConditions;
    std::map<std::string, size_t> byId;
    for (size_t i = 0; i < rows.size(); ++i) byId[rows[i].id] = i;
    // The combined row an operand names, unless it is refused for a cycle (then it holds nothing).
    auto operand = [&](size_t row, int which) -> std::optional<size_t> {
        const std::string& name = which == 0 ? rows[row].left : rows[row].right;
        const auto it = name.empty() ? byId.end() : byId.find(name);
        if (it == byId.end() || cyclic[it->second]) return std::nullopt;
        return it->second;
    };
    // Height: the combined rows on the longest way down from a row, itself
    // included; 0 not yet known. Post-order with an explicit stack, as above.
    std::vector<size_t> height(rows.size(), 0);
    for (size_t start = 0; start < rows.size(); ++start) {
        // Cyclic rows keep height 0, so the limit test further down passes over them.
        if (height[start] != 0 || cyclic[start]) continue;
        std::vector<std::pair<size_t, int>> path{{start, 0}};
        while (!path.empty()) {
            auto& [row, next] = path.back();
            if (next < 2) {
                // The counter moves before the push, since push_back can invalidate the references
                // row and next. The continue keeps them from being used afterwards.
                const int which = next++;
                if (const auto child = operand(row, which); child && height[*child] == 0) path.push_back({*child, 0});
                continue;
            }
            // Both operands have been visited by now, so their heights are known. With operands of
            // height 1 and 3 the row gets 4; without combined operands it stays at 1.
            size_t h = 1;
            for (int which = 0; which < 2; ++which)
                if (const auto child = operand(row, which)) h = std::max(h, height[*child] + 1);
            height[row] = h;
            path.pop_back();
        }
    }
    std::vector<bool> tooDeep(rows.size(), false);
    size_t deepest = 0, refused = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A height equal to the limit is still allowed.
        if (height[i] <= kMaxConditionDepth) continue;
        tooDeep[i] = true;
        ++refused;
        // deepest starts at row 0, which may be within the limit; the second test lets the first
        // refused row take its place. On equal heights the earlier row is kept for the log.
        if (height[i] > height[deepest] || !tooDeep[deepest]) deepest = i;
    }
    if (refused > 0)
        BFTLogger::LogError("offerCombinedConditions '" + rows[deepest].id + "': combined conditions nest " +
                                std::to_string(height[deepest]) + " deep, more than " + std::to_string(kMaxConditionDepth) +
                                "; the " + std::to_string(refused) + " rows nested deeper than that evaluate false",
                            kTag);
    return tooDeep;
}

std::shared_ptr<OfferBaseCondition> ConditionSystem::GetCondition(const std::string& name,
                                                                  const std::map<std::string, bool>& parkActionIds) {
    if (name.empty()) return nullptr;
    // Configured conditions come before park actions, so a row with the id of a park action hides
    // that action.
    if (auto it = m_conditions.find(name); it != m_conditions.end()) return it->second;
    if (parkActionIds.count(name)) {
        auto leaf = std::make_shared<ConditionParkAction>(ConditionOperator::None, name, m_services.parkActionService);
        // Stored under its name, so later rows share this leaf and its cached answer, and
        // EvaluateCondition can find it by the action's id.
        m_conditions[name] = leaf;
        return leaf;
    }
    BFTLogger::LogError("can't parse condition " + name, kTag);
    return nullptr;
}

// An empty id means no condition and holds, while an unknown id is logged with the reason and
// fails, so a mistyped id does not open an offer.
bool ConditionSystem::EvaluateCondition(const std::string& conditionId, const std::string& reason, bool forceNoCache) {
    if (conditionId.empty()) return true;
    const auto it = m_conditions.find(conditionId);
    if (it == m_conditions.end()) {
        BFTLogger::LogError("no condition " + conditionId + " found; reason: " + reason, kTag);
        return false;
    }
    // Passes false, so protected leaves such as the platform keep their answers while the rest of
    // the tree below this node is evaluated anew.
    if (forceNoCache) it->second->InvalidateCache(false);
    return it->second->EvaluateOrGetCahce();
}

void ConditionSystem::InvalidateCache(const std::string& conditionId) {
    if (conditionId.empty()) return;
    const auto it = m_conditions.find(conditionId);
    if (it == m_conditions.end()) {
        BFTLogger::LogError("no condition " + conditionId + " found when clearing the cache", kTag);
        return;
    }
    // Reaches the node and what lies below it, not the combined conditions above that use it;
    // those keep their cached answers until they are cleared themselves.
    it->second->InvalidateCache(false);
}

void ConditionSystem::InvalidateAllCaches() {
    // Visits each entry of the map, and combined nodes pass the call on to their operands, so a
    // shared node is cleared more than once, which has no further effect.
    for (auto& [name, node] : m_conditions) node->InvalidateCache(false);
}

// Prints each condition's expression, not its outcome, so calling it evaluates nothing and leaves
// the caches alone.
void ConditionSystem::DebugPrintConditions() const {
    for (const auto& [name, node] : m_conditions) BFTLogger::Log(name + " evaluates " + node->GetString(), kTag);
}

}  // namespace Bustlefield::Shops
