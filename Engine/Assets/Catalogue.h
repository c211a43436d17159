#pragma once
// The asset catalogue: assets registered under an address (and labels), loaded
// asynchronously through a handle that is valid, done, succeeded or failed,
// reference-counted and freed when the last handle is released; object
// templates are builders registered by address, or template files under
// Data/Templates (Templates/<address>.json, see Engine/Scenes/SceneFile.h)
// served at their address; scenes load through it too.
// Loads complete on a later frame (or at once through a blocking wait).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Scenes/SceneManager.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Assets {

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

// The kind of a loaded object did not match the kind asked for.
class InvalidKindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object template: instantiating it builds a new object hierarchy.
class Prefab {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    explicit Prefab(std::string address, Builder builder) : m_address(std::move(address)), m_builder(std::move(builder)) {}
    const std::string& address() const { return m_address; }
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    std::string m_address;
    Builder m_builder;
};

// A serialisable value naming one catalogue asset. References are compared
// as objects (by identity), not by the address they hold.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string address) : m_address(std::move(address)) {}
    const std::string& address() const { return m_address; }
    bool RuntimeKeyIsValid() const { return !m_address.empty(); }
    // Text form used in log lines.
    std::string ToString() const { return "[" + m_address + "]"; }

private:
    std::string m_address;
};

namespace detail {
struct HandleState;
}

// The catalogue's token for one load operation.
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;

    bool IsValid() const;
    bool IsDone() const;
    AsyncOperationStatus Status() const;
    float PercentComplete() const;
    const std::string& DebugName() const;
    // The loaded object when it is of kind T; throws InvalidKindError when it
    // is of another kind; null when the load failed or is not done.
    template <class T>
    std::shared_ptr<T> Result() const {
        auto [object, type] = RawResult();
        if (!object) return nullptr;
        if (type != std::type_index(typeid(T)))
            throw InvalidKindError("asset " + DebugName() + " is a " + type.name() + ", not a " + typeid(T).name());
        return std::static_pointer_cast<T>(object);
    }
    std::pair<std::shared_ptr<void>, std::type_index> RawResult() const;
    // Every object of a label load, in registration order.
    std::vector<std::pair<std::shared_ptr<void>, std::type_index>> RawResults() const;
    // The scene instance of a scene load.
    Scene SceneInstance() const;

    void OnCompleted(std::function<void(const AsyncOperationHandle&)> fn) const;
    // Completes when the handle is done.
    Engine::Task<void> Task() const;
    // Blocks the caller until the load has completed.
    void WaitForCompletion() const;

    bool operator==(const AsyncOperationHandle& o) const { return m_state == o.m_state; }

    // Engine side: the handle of an operation's state.
    explicit AsyncOperationHandle(std::shared_ptr<detail::HandleState> s) : m_state(std::move(s)) {}
    const std::shared_ptr<detail::HandleState>& state() const { return m_state; }

private:
    std::shared_ptr<detail::HandleState> m_state;
};

// A location of the catalogue: one asset or one content bundle, with the
// bundles it depends on.
struct ResourceLocation {
    enum class Kind { Asset, Bundle };
    std::string primaryKey;
    Kind kind = Kind::Asset;
    std::vector<ResourceLocation> dependencies;
};

class Catalogue {
public:
    using Factory = std::function<std::shared_ptr<void>()>;

    // ---- content ----------------------------------------------------------
    template <class T>
    static void Register(const std::string& address, std::function<std::shared_ptr<T>()> factory,
                         std::vector<std::string> labels = {}, std::vector<std::string> bundles = {}) {
        RegisterRaw(address, std::type_index(typeid(T)),
                    [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, std::move(labels),
                    std::move(bundles));
    }
    static void RegisterRaw(const std::string& address, std::type_index type, Factory factory,
                            std::vector<std::string> labels, std::vector<std::string> bundles);
    static void RegisterPrefab(const std::string& address, Prefab::Builder builder, std::vector<std::string> labels = {});
    // A content bundle that assets can depend on.
    static void RegisterBundle(const std::string& key);
    static bool Contains(const std::string& address);
    static void Clear();

    // ---- start ------------------------------------------------------------
    static AsyncOperationHandle InitializeAsync();
    static bool initialized();

    // ---- loads ------------------------------------------------------------
    static AsyncOperationHandle LoadAssetAsync(const std::string& address);
    static AsyncOperationHandle LoadAssetAsync(const AssetReference& reference) { return LoadAssetAsync(reference.address()); }
    static AsyncOperationHandle LoadAssetsAsync(const std::string& label);
    static AsyncOperationHandle LoadResourceLocationsAsync(const std::string& keyOrLabel);
    static AsyncOperationHandle LoadBundleAsync(const ResourceLocation& location);
    // Downloads what a label depends on (a no-op download here: the content is local).
    static AsyncOperationHandle DownloadDependenciesAsync(const std::string& label);
    static std::vector<ResourceLocation> Locations(const AsyncOperationHandle& locationsHandle);

    static AsyncOperationHandle LoadSceneAsync(const std::string& name, LoadSceneMode mode, bool activateOnLoad = true,
                                               int priority = 100);
    // Unloads the scene instance the handle stands for and releases the handle.
    static AsyncOperationHandle UnloadSceneAsync(const AsyncOperationHandle& sceneHandle);

    // Drops one reference; the object is freed with the last one.
    static void Release(const AsyncOperationHandle& handle);
    // Live references of an address (diagnostics, tests).
    static int ReferenceCount(const std::string& address);

    // ---- emulation --------------------------------------------------------
    // Loads of this address, label or scene name fail from now on ("" clears all).
    static void SimulateFailure(const std::string& key, bool fail = true);
    static void ClearSimulatedFailures();
    // Frames an asynchronous operation takes (at least 1).
    static void SetFramesPerLoad(int frames);
    // Drops operations in flight, references and failures; content stays.
    static void Reset();
    // Advances with every Reset. What callers keep beside the catalogue (the
    // handles they hold, objects cached by address) belongs to one generation
    // and is void in the next, so they start it anew instead of being reset.
    static uint64_t Generation();
};

// The object a finished load handed back when it is of kind T; null when the
// load failed or is not done, and null when the object is of another kind
// (`wrongKind`, when given, is then told the fault's text to log).
template <class T>
std::shared_ptr<T> ResultOf(const AsyncOperationHandle& handle,
                            const std::function<void(const std::string&)>& wrongKind = {}) {
    if (!handle.IsValid() || handle.Status() != AsyncOperationStatus::Succeeded) return nullptr;
    try {
        return handle.template Result<T>();
    } catch (const InvalidKindError& e) {
        if (wrongKind) wrongKind(e.what());
        return nullptr;
    }
}

// Loads an asset at once (a blocking wait) and hands back the object when it
// is of kind T; null when the address is unknown, the load failed or the object
// is of another kind (callers log what the missing object means to them).
// The plain form releases its handle before returning: the object then lives
// as long as the returned pointer. With `held`, a successful load keeps its
// handle there (the catalogue counts the asset in use until the caller
// releases it); a failed one is released here.
//   auto arrow = Engine::Assets::LoadNow<Engine::Assets::Prefab>("Tutorial/Arrow");
template <class T>
std::shared_ptr<T> LoadNow(const std::string& address, AsyncOperationHandle* held = nullptr) {
    auto handle = Catalogue::LoadAssetAsync(address);
    handle.WaitForCompletion();
    std::shared_ptr<T> object = ResultOf<T>(handle);
    if (held && object) *held = handle;
    else Catalogue::Release(handle);
    return object;
}

}  // namespace Engine::Assets
