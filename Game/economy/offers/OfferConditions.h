#pragma once
// The offers' condition language: leaves that test one fact of the player's
// state, nodes that join two conditions with AND or OR or negate one with NOT,
// built from the two condition sheets at each configuration load and evaluated
// on demand with a result cache per node.
//
//   ConditionSystem conditions(player, parkActions, ledger, config, offers);
//   conditions.UpdateConditions();
//   bool passes = conditions.EvaluateCondition(offer.conditions, offer.id, true);
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/types/Currency.h"
#include "Game/types/shop/ConditionOperator.h"
#include "Game/types/shop/ConditionType.h"
#include "Game/types/shop/LogicalOperator.h"

class Config;
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Progression { class IParkActionsService; }
namespace Bustlefield::Currencies { class IPlayerCurrencyManager; }
namespace Qn { class IPlayerLogin; }

namespace Bustlefield::Shops {

class IOffersService;

class OfferBaseCondition {
public:
    virtual ~OfferBaseCondition() = default;
    virtual bool Evaluate();
    // Clears the held result unless it is protected and the clearing is not forced.
    virtual void InvalidateCache(bool force);
    virtual std::string GetString() const { return {}; }
    bool EvaluateOrGetCahce();
    bool IsCached() const { return m_cached; }

protected:
    bool m_cached = false;
    bool m_cacheValue = false;
    bool m_protectCache = false;
};

class CompundOfferCondition : public OfferBaseCondition {
public:
    explicit CompundOfferCondition(LogicalOperator op) : m_logicalOperator(op) {}
    void SetRight(std::shared_ptr<OfferBaseCondition> c) { m_right = std::move(c); }
    void SetLeft(std::shared_ptr<OfferBaseCondition> c) { m_left = std::move(c); }
    bool NeedsLeft() const { return m_logicalOperator != LogicalOperator::NOT; }
    // A node that names itself through its operands can never be decided: it
    // keeps no operands and evaluates false.
    void Refuse() {
        m_refused = true;
        m_left.reset();
        m_right.reset();
    }
    bool Refused() const { return m_refused; }
    bool Evaluate() override;
    void InvalidateCache(bool force) override;
    std::string GetString() const override;

private:
    std::shared_ptr<OfferBaseCondition> m_right;
    std::shared_ptr<OfferBaseCondition> m_left;
    LogicalOperator m_logicalOperator;
    bool m_refused = false;
};

class SimpleOfferCondition : public OfferBaseCondition {
public:
    SimpleOfferCondition(ConditionOperator op, std::string data, ConditionType type)
        : m_type(type), m_conditionOperator(op), m_data(std::move(data)) {}
    std::string GetString() const override;
    // Whether the leaf's operator is one its kind supports.
    virtual bool Validate(std::string& message) const = 0;
    ConditionType Type() const { return m_type; }

protected:
    ConditionType m_type = ConditionType::None;
    ConditionOperator m_conditionOperator = ConditionOperator::None;
    std::string m_data;
};

// The collaborators leaves read; any may be null (the leaf then fails).
struct ConditionServices {
    Progress::IPlayerService* playerService = nullptr;
    Progression::IParkActionsService* parkActionService = nullptr;
    Currencies::IPlayerCurrencyManager* playerCurrencyManager = nullptr;
    IOffersService* offersService = nullptr;
    Qn::IPlayerLogin* login = nullptr;
};

namespace ConditionHelper {
bool IsIntOperator(ConditionOperator op);
bool IsStrOperator(ConditionOperator op);
bool EvaluateInt(ConditionType type, int64_t live, ConditionOperator op, int64_t configured);
bool EvaluateStr(ConditionType type, const std::string& live, ConditionOperator op, const std::string& configured);
}  // namespace ConditionHelper

namespace OfferConditionFactory {
// The leaf of that kind, or null (logged) for a kind that is not built.
std::shared_ptr<SimpleOfferCondition> GetCondition(ConditionType type, ConditionOperator op, const std::string& data,
                                                   const ConditionServices& services);
}  // namespace OfferConditionFactory

class ConditionSystem {
public:
    ConditionSystem(Progress::IPlayerService* playerService, Progression::IParkActionsService* parkActionService,
                    Currencies::IPlayerCurrencyManager* playerCurrencyManager, Config* config, IOffersService* offersService,
                    Qn::IPlayerLogin* login = nullptr);

    // A fresh set of trees from the live configuration; the old ones and their caches go.
    void UpdateConditions();
    bool EvaluateCondition(const std::string& conditionId, const std::string& reason, bool forceNoCache);
    void InvalidateCache(const std::string& conditionId);
    void InvalidateAllCaches();
    void DebugPrintConditions() const;
    bool HasCondition(const std::string& id) const { return m_conditions.count(id) > 0; }

private:
    std::shared_ptr<OfferBaseCondition> GetCondition(const std::string& name, const std::map<std::string, bool>& parkActionIds);
    // The combined rows (by index) that reach themselves through their
    // operands; each cycle is logged once, naming its rows in order.
    std::vector<bool> FindCycles() const;
    // The combined rows (by index) that stand on a chain of more than
    // kMaxConditionDepth combined rows: evaluating, clearing or releasing
    // such a chain would recurse that deep. One error names the deepest.
    std::vector<bool> FindTooDeep(const std::vector<bool>& cyclic) const;
    static constexpr size_t kMaxConditionDepth = 256;

    ConditionServices m_services;
    Config* m_config;
    std::map<std::string, std::shared_ptr<OfferBaseCondition>> m_conditions;
};

}  // namespace Bustlefield::Shops
