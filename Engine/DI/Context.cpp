/*
 * Builds and runs dependency injection containers for the whole application and for single scenes.
 * Running a context first obtains its parent's container, which may build or run the parent on the
 * spot, then lets the installers declare bindings, then starts the container. A scene context is
 * triggered by its scene's loaded event, with Start as the fallback, and hangs below either
 * another scene's context or the project one. Frame updates enter at the container without a
 * parent and go down the tree from there. Two flags make running and shutting down one-time steps,
 * so a context can't be restarted.
 */
#include "Engine/DI/Context.h"

#include "Engine/Core/SceneBases.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneManager.h"

namespace Engine::DI {

// ---- context -----------------------------------------------------------------
Context::~Context() = default;

void Context::AddInstaller(std::shared_ptr<Installer> installer) {
    if (m_running) {
        Log::Warning("DI: an installer was added to the running context '" + ContextName() + "'; it is ignored");
        return;
    }
    // Shared ownership keeps the installer alive for Run, which works with raw pointers. A null
    // one is dropped here, so Run needn't check.
    if (installer) m_installers.push_back(std::move(installer));
}

void Context::Run() {
    if (m_running || m_shutDown) return;
    // Set before the parent is looked up, because that lookup can lead back here. If scenes A and
    // B name each other, A runs B, B's call to A.Run() returns at once, and B finds A not running
    // and falls back to the project context; A then gets B's container as its parent.
    m_running = true;
    Container* parent = ParentContainer();
    m_container = std::make_unique<Container>(ContextName(), parent);
    m_container->SetHierarchy([this] { return HierarchyRoots(); });

    // Collected up front, so an installer that adds components to this object doesn't disturb the
    // loop over them.
    std::vector<Installer*> installers;
    if (gameObject())
        for (auto& c : gameObject()->components())
            if (auto* installer = dynamic_cast<Installer*>(c.get()); installer && !c->IsDestroyed())
                installers.push_back(installer);
    for (auto& i : m_installers) installers.push_back(i.get());

    for (Installer* installer : installers) {
        try {
            installer->InstallBindings(*m_container);
        } catch (const std::exception& e) {
            // Bindings declared before the throw stay, the remaining installers still run, and the
            // container is still started.
            Log::Error("DI: an installer of context '" + ContextName() + "' failed: " + e.what());
        }
    }
    m_container->Start();
}

void Context::Shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    // The container is disposed but not freed, so container() stays non-null afterwards;
    // IsRunning() is what tells the two states apart.
    if (m_container) m_container->Dispose();
}

// The root context drives the whole tree once per frame: project services
// tick before scene services, parents before children. A context without a
// parent (a lone root) ticks itself the same way.
void Context::Update() {
    if (IsRunning() && !m_container->parent()) m_container->TickTree();
}

void Context::LateUpdate() {
    if (IsRunning() && !m_container->parent()) m_container->LateTickTree();
}

void Context::OnDestroy() {
    Shutdown();
}

// ---- project context -----------------------------------------------------------
namespace {
ProjectContext::Builder& ProjectBuilder() {
    // Built on the first call, so a builder can be registered even during another file's static
    // initialisation.
    static ProjectContext::Builder builder;
    return builder;
}
Ref<ProjectContext>& ProjectInstance() {
    static Ref<ProjectContext> instance;
    return instance;
}
}  // namespace

void ProjectContext::SetBuilder(Builder builder) {
    ProjectBuilder() = std::move(builder);
}

ProjectContext* ProjectContext::Existing() {
    ProjectContext* p = ProjectInstance().Get();
    return (p && !p->IsDestroyed() && !p->IsDisposed()) ? p : nullptr;
}

// Once the earlier context is destroyed or disposed, the next call builds a new one with the same
// builder.
ProjectContext* ProjectContext::Instance() {
    if (ProjectContext* existing = Existing()) return existing;
    GameObject* obj = GameObject::Create("ProjectContext");
    GameObject::DontDestroyOnLoad(obj);
    auto* context = obj->AddComponent<ProjectContext>();
    // Stored before the builder and Run, so a nested Instance() call from either gets this context
    // instead of creating a second. Its container() is still null until Run creates it.
    ProjectInstance() = Ref<ProjectContext>(context);
    if (auto& builder = ProjectBuilder()) {
        try {
            builder(obj);
        } catch (const std::exception& e) {
            Log::Error(std::string("DI: building the project context's object failed: ") + e.what());
        }
    }
    context->Run();
    return context;
}

std::vector<GameObject*> ProjectContext::HierarchyRoots() const {
    if (!gameObject()) return {};
    return {gameObject()->transform()->root()->gameObject()};
}

// ---- scene context -------------------------------------------------------------
SceneContext* SceneContext::ForScene(int sceneId) {
    for (GameObject* root : World::Instance().RootObjects(sceneId))
        if (auto* c = root->GetComponentInChildren<SceneContext>(true); c && !c->IsDestroyed()) return c;
    return nullptr;
}

void SceneContext::Awake() {
    // The listener holds a Ref rather than a bare this, so it can detect that the context is gone.
    Ref<SceneContext> self(this);
    m_loadedListener = SceneManager::AddSceneLoadedListener([self](const Scene& scene, LoadSceneMode) {
        SceneContext* context = self.Get();
        // The event fires for other scenes too; only the one holding this object counts.
        if (!context || !context->gameObject() || scene.handle != context->gameObject()->sceneId()) return;
        context->StopListening();
        context->Run();
    });
}

void SceneContext::StopListening() {
    // Zero means no listener is registered, which makes a second call, from OnDestroy after the
    // scene has loaded, do nothing.
    if (m_loadedListener) SceneManager::RemoveSceneLoadedListener(m_loadedListener);
    m_loadedListener = 0;
}

void SceneContext::OnDestroy() {
    StopListening();
    // The override replaces the base version, so without this call the container would not be
    // disposed here.
    Context::OnDestroy();
}

Container* SceneContext::ParentContainer() {
    if (!m_parentScene.empty()) {
        const SceneInfo* scene = World::Instance().SceneByName(m_parentScene);
        const int parentScene = scene ? scene->id : -1;
        SceneContext* parent = scene ? ForScene(parentScene) : nullptr;
        if (parent && parent != this) {
            // Does nothing if the parent has already run; otherwise its container must exist
            // before this one can be built on it.
            parent->Run();
            if (parent->IsRunning()) {
                // Built on the parent's services: this scene stands on the
                // parent's, which closes it first (its objects still reach them).
                if (gameObject() && gameObject()->sceneId() != parentScene)
                    SetSceneBase(gameObject()->sceneId(), parentScene);
                return parent->container();
            }
        }
        Log::Error("DI: the parent scene '" + m_parentScene + "' of context '" + ContextName() +
                   "' has no running context; the project context is used");
    }
    ProjectContext* project = ProjectContext::Instance();
    return project ? project->container() : nullptr;
}

std::vector<GameObject*> SceneContext::HierarchyRoots() const {
    if (!gameObject()) return {};
    return World::Instance().RootObjects(gameObject()->sceneId());
}

std::string SceneContext::ContextName() const {
    if (!gameObject()) return "scene";
    const SceneInfo* scene = World::Instance().Scene(gameObject()->sceneId());
    // Falls back to the id when the scene can't be found, so id 3 gives "scene 3".
    return "scene " + (scene ? scene->name : std::to_string(gameObject()->sceneId()));
}

}  // namespace Engine::DI
