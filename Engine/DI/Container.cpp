/*
 * Resolves services by type, creates each one when it is first needed, and runs the hooks of one
 * context from start to disposal. A lookup goes from ResolveShared to Ensure, which runs the
 * binding's source; that source may resolve further types and so come back here. A context moves
 * from Installing through Starting and Started to Disposed, and the state decides which calls
 * still do work. Contexts form a tree of plain pointers that constructor and Dispose keep in step.
 * Failures derived from std::exception are logged and become null results.
 */
#include "Engine/DI/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace Engine::DI {

std::string Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A name that cannot be demangled is kept as it came. The demangled buffer comes from malloc,
    // hence the free below, which accepts null.
    std::string name = (status == 0 && out) ? out : mangled;
    std::free(out);
    // Shorter names read better in the log.
    auto replaceAll = [&name](const std::string& from, const std::string& to) {
        for (size_t at = name.find(from); at != std::string::npos; at = name.find(from, at)) {
            name.replace(at, from.size(), to);
            // Searching on behind the inserted text keeps a replacement that contains the searched
            // text from being replaced again without end.
            at += to.size();
        }
    };
    replaceAll("(anonymous namespace)::", "");
    replaceAll("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
    return name;
}

// ---- injectable component classes -------------------------------------------------
namespace {
std::vector<std::pair<std::type_index, ComponentInjector>>& InjectableTypes() {
    // Built on first use, so a registration made during static initialisation finds the list ready
    // whatever the order of the source files.
    static std::vector<std::pair<std::type_index, ComponentInjector>> types;
    return types;
}
}  // namespace

void RegisterInjectableType(std::type_index type, ComponentInjector injector) {
    for (auto& entry : InjectableTypes())
        if (entry.first == type) {
            // A second registration of a class replaces the first, which keeps one entry per type.
            entry.second = injector;
            return;
        }
    InjectableTypes().emplace_back(type, injector);
}

ComponentInjector FindInjectableType(std::type_index type) {
    for (auto& entry : InjectableTypes())
        if (entry.first == type) return entry.second;
    return nullptr;
}

// ---- arguments ---------------------------------------------------------------
void Arguments::Append(const Arguments& other) {
    for (auto& a : other.m_items) m_items.push_back(a);
}

// Arguments of one type are handed out in the order given: with the ints 3 and 5, the first call
// gives 3, the second 5 and a third null. The result shares ownership with the holder; for an
// argument given as a plain pointer the holder is empty and the caller must keep the object alive.
std::shared_ptr<void> Arguments::Take(std::type_index type) {
    for (auto& a : m_items)
        if (!a.used && a.type == type) {
            a.used = true;
            return std::shared_ptr<void>(a.holder, a.ptr);
        }
    return nullptr;
}

void Arguments::ResetUse() {
    for (auto& a : m_items) a.used = false;
}

void Arguments::WarnUnused(const std::string& owner) const {
    for (auto& a : m_items)
        if (!a.used) Log::Warning("DI: the argument of type " + a.typeName + " given to " + owner + " was not used");
}

// ---- container ---------------------------------------------------------------
Container::Container(std::string name, Container* parent) : m_name(std::move(name)), m_parent(parent) {
    if (m_parent) m_parent->m_children.push_back(this);
}

Container::~Container() {
    Dispose();
}

bool Container::HasBinding(std::type_index contract, bool includeParents) const {
    for (auto& b : m_bindings)
        for (auto& c : b->contracts)
            if (c.type == contract) return true;
    return includeParents && m_parent && m_parent->HasBinding(contract, true);
}

std::vector<Container::BindingSummary> Container::DescribeBindings() const {
    std::vector<BindingSummary> out;
    out.reserve(m_bindings.size());
    for (const auto& b : m_bindings) out.push_back({b->concreteName, b->sourceName, b->instance != nullptr});
    return out;
}

std::shared_ptr<void> Container::ResolveShared(std::type_index type, const std::string& typeName, bool logMissing) {
    // A context serves itself without a binding. The owner is empty, so holding the result does
    // not keep the container alive.
    if (type == Key<Container>()) return std::shared_ptr<void>(std::shared_ptr<void>{}, static_cast<void*>(this));
    if (m_state == State::Disposed) {
        if (logMissing) Log::Error("DI: " + typeName + " was asked of the disposed context '" + m_name + "'");
        return nullptr;
    }
    Binding* match = nullptr;
    const Binding::Contract* contract = nullptr;
    int matches = 0;
    for (auto& b : m_bindings)
        for (auto& c : b->contracts)
            if (c.type == type) {
                // Counting goes on after the first match only so that the error below can tell how
                // many bindings compete.
                if (!match) {
                    match = b.get();
                    contract = &c;
                }
                ++matches;
            }
    if (match) {
        if (matches > 1)
            Log::Error("DI: " + std::to_string(matches) + " bindings serve " + typeName + " in context '" + m_name +
                       "'; the first declared is used");
        Ensure(*match);
        // A binding found here settles the lookup even when it yields nothing: the parents are not
        // asked in its place.
        if (!match->instance) return nullptr;
        // The instance points at the concrete object, while a base class may sit at another
        // address inside it, so the contract's own cast must adjust the pointer. Ownership stays
        // shared with the instance.
        return std::shared_ptr<void>(match->instance, contract->cast(match->instance.get()));
    }
    if (m_parent) {
        // Parents search silently, so a miss is logged once, under the name of the context first
        // asked.
        if (auto p = m_parent->ResolveShared(type, typeName, false)) return p;
    }
    if (logMissing) Log::Error("DI: nothing is bound to " + typeName + " in context '" + m_name + "' or its parents");
    return nullptr;
}

std::vector<void*> Container::ResolveAllRaw(std::type_index type) {
    std::vector<void*> out;
    if (m_state != State::Disposed) {
        for (auto& b : m_bindings)
            for (auto& c : b->contracts)
                if (c.type == type) {
                    // Asking for all instances creates those not built yet; bindings that give
                    // nothing are left out.
                    Ensure(*b);
                    if (b->instance) out.push_back(c.cast(b->instance.get()));
                }
    }
    if (m_parent)
        for (void* p : m_parent->ResolveAllRaw(type)) out.push_back(p);
    return out;
}

void Container::Ensure(Binding& b) {
    // A failure is remembered: the source is not run again, and later lookups get null without a
    // second report from here.
    if (b.instance || b.failed) return;
    // If A needs B and B needs A, the inner request for A arrives while A is still being created.
    // It ends here with null for B, and the outer creation of A carries on.
    if (b.creating) {
        Log::Error("DI: " + b.concreteName + " depends on itself in context '" + m_name + "' (a dependency cycle)");
        return;
    }
    if (!b.source) {
        Log::Error("DI: " + b.concreteName + " has no source it can be created from in context '" + m_name + "'");
        b.failed = true;
        return;
    }
    b.creating = true;
    try {
        b.instance = b.source(*this, b);
    } catch (const std::exception& e) {
        Log::Error("DI: creating " + b.concreteName + " failed: " + e.what());
        b.instance = nullptr;
    }
    b.creating = false;
    if (!b.instance) {
        b.failed = true;
        if (!b.optional)
            Log::Error("DI: " + b.concreteName + " could not be provided from " + b.sourceName + " in context '" + m_name + "'");
        return;
    }
    b.arguments.WarnUnused(b.concreteName);
}

void Container::FlushInjectQueue() {
    // Injection may queue more (a settings asset injected into another).
    while (!m_injectQueue.empty()) {
        // The queue is moved out first because a callback may append to the member, which would
        // invalidate a loop running over it.
        auto queue = std::move(m_injectQueue);
        m_injectQueue.clear();
        for (auto& f : queue) f();
    }
}

void Container::InjectGameObject(GameObject* root) {
    if (!root) return;
    for (Component* c : root->GetComponentsInChildren<Component>(true)) {
        if (c->IsDestroyed()) continue;
        if (auto* injectable = dynamic_cast<IInjectable*>(c)) {
            // This flag belongs to the component, so one injected by another container is skipped
            // too. Registered classes are tracked per container through MarkInjected.
            if (!injectable->m_injected) {
                injectable->InjectFrom(*this);
                injectable->m_injected = true;
            }
            continue;
        }
        // The dynamic type must match exactly: a class derived from a registered one is not found.
        if (ComponentInjector injector = FindInjectableType(typeid(*c)))
            if (MarkInjected(c)) injector(*this, c);
    }
}

bool Container::MarkInjected(Component* component) {
    // Weak references leave the components' lifetime alone; dropping the expired ones keeps the
    // list from growing as objects come and go.
    std::erase_if(m_injectedComponents, [](const std::weak_ptr<Component>& w) { return w.expired(); });
    for (auto& w : m_injectedComponents)
        if (w.lock().get() == component) return false;
    m_injectedComponents.push_back(component->weak_from_this());
    return true;
}

GameObject* Container::InstantiatePrefab(const ObjectBuilder& builder, Transform* parent) {
    if (!builder) {
        Log::Error("DI: instantiating a missing template in context '" + m_name + "'");
        return nullptr;
    }
    GameObject* obj = nullptr;
    try {
        obj = builder(parent);
    } catch (const std::exception& e) {
        Log::Error(std::string("DI: building an object from a template failed: ") + e.what());
        return nullptr;
    }
    InjectGameObject(obj);
    return obj;
}

void Container::RunHook(Binding& b, void (*hook)(void*), const char* what) {
    // No instance means the binding was never built or gave nothing, so its hooks are passed over.
    if (!hook || !b.instance) return;
    if (s_hookObserver && (hook == b.initialize || hook == b.dispose)) s_hookObserver(m_name, b.concreteName, what);
    try {
        hook(b.instance.get());
    } catch (const std::exception& e) {
        Log::Error("DI: " + std::string(what) + " of " + b.concreteName + " failed: " + e.what());
    }
}

void Container::Start() {
    if (m_state != State::Installing) return;
    // Until the state becomes Started, QueueForInject still only queues; the second flush below
    // picks up what creation added.
    m_state = State::Starting;
    FlushInjectQueue();
    if (m_roots)
        for (GameObject* root : m_roots()) InjectGameObject(root);
    // Bindings may be added while creating (rare); walk by index.
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        // The copied shared pointer keeps the binding valid if the vector grows while it is being
        // created.
        auto b = m_bindings[i];
        // Other bindings stay unbuilt until something asks for them.
        if (b->nonLazy || b->HasHooks() || b->fromHierarchy) Ensure(*b);
    }
    FlushInjectQueue();
    // Set before the hooks, so an object queued from an Initialize is injected at once. A hook
    // that disposes the context ends the loop through the state check.
    m_state = State::Started;
    for (size_t i = 0; i < m_bindings.size() && m_state == State::Started; ++i) {
        auto b = m_bindings[i];
        RunHook(*b, b->initialize, "Initialize");
    }
}

void Container::Tick() {
    if (m_state != State::Started) return;
    for (size_t i = 0; i < m_bindings.size() && m_state == State::Started; ++i) {
        auto b = m_bindings[i];
        RunHook(*b, b->tick, "Tick");
    }
}

void Container::LateTick() {
    if (m_state != State::Started) return;
    for (size_t i = 0; i < m_bindings.size() && m_state == State::Started; ++i) {
        auto b = m_bindings[i];
        RunHook(*b, b->lateTick, "LateTick");
    }
}

void Container::TickTree() {
    Tick();
    // The copy survives children coming and going during a tick; a child made meanwhile first runs
    // with the next one.
    auto children = m_children;
    for (Container* child : children)
        // A tick may have closed a scene: only children still attached run.
        if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) child->TickTree();
}

void Container::LateTickTree() {
    LateTick();
    auto children = m_children;
    for (Container* child : children)
        if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) child->LateTickTree();
}

void Container::Dispose() {
    if (m_state == State::Disposed) return;
    bool started = m_state != State::Installing;
    // Set before anything is torn down: a repeated call returns at once, running hook loops stop,
    // and a Dispose hook that resolves from this context gets null.
    m_state = State::Disposed;
    m_lifetime.reset();
    // Children depend on this context's services: they go first, newest first.
    while (!m_children.empty()) {
        Container* child = m_children.back();
        // Taken off the list first, so the loop advances even when the child is already disposing
        // and returns at once.
        m_children.pop_back();
        child->Dispose();
        child->m_parent = nullptr;
    }
    if (started)
        for (size_t i = m_bindings.size(); i-- > 0;) {
            auto b = m_bindings[i];
            RunHook(*b, b->dispose, "Dispose");
        }
    // Released only after every Dispose hook has run, since services hold plain pointers to one
    // another.
    for (size_t i = m_bindings.size(); i-- > 0;) m_bindings[i]->instance.reset();
    m_injectQueue.clear();
    if (m_parent) {
        // Without leaving the parent's list, a destroyed child would still be reached by the
        // parent's ticks and disposal.
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_parent = nullptr;
    }
}

}  // namespace Engine::DI
