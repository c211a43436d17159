#pragma once
// Injection contexts on scene objects.
//
// ProjectContext: one persistent object ("ProjectContext", kept across scene
// loads) built the first time a scene context runs, from the builder the game
// registers (it adds the project installer and the components the project
// bindings find in its hierarchy). It is disposed when its object is
// destroyed, after every behaviour has heard the application's quit.
//
// SceneContext: a component on a scene object. It runs as soon as its scene
// has loaded through the scene manager (the builder has made every object, and
// none has started yet), or else when its own object starts, or when Run() is
// called:
// the installers on its object (and those added with AddInstaller) declare
// the bindings, then the container injects the scene's objects, inactive ones
// included, creates what is created at start and initialises. Every frame the
// project context ticks (in Update) and late-ticks (in LateUpdate) its own
// services and then those of the scene contexts below it, parents first. A
// scene context is disposed when its object is destroyed, which is when its
// scene closes. Its parent is the
// project context, or the context of the scene named with SetParentScene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/DI/Container.h"

namespace Engine::DI {

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

// An installer that is a component on the context's object, with editor-set
// fields (settings, templates) as members.
class MonoInstaller : public Behaviour, public Installer {};

class Context : public Behaviour {
public:
    ~Context() override;

    // Null before the context runs.
    Container* container() const { return m_container.get(); }
    bool IsRunning() const { return m_container && m_container->IsStarted() && !m_container->IsDisposed(); }
    bool IsDisposed() const { return m_shutDown; }

    // A plain installer, run after the installer components of the object.
    void AddInstaller(std::shared_ptr<Installer> installer);

    // Builds and starts the context; once.
    void Run();
    // Disposes the context (child contexts first); once.
    void Shutdown();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    virtual Container* ParentContainer() = 0;
    virtual std::vector<GameObject*> HierarchyRoots() const = 0;
    virtual std::string ContextName() const = 0;

private:
    std::unique_ptr<Container> m_container;
    std::vector<std::shared_ptr<Installer>> m_installers;
    bool m_running = false;
    bool m_shutDown = false;
};

class ProjectContext : public Context {
public:
    using Builder = std::function<void(GameObject* contextObject)>;

    // What the project context's object is made of; set before the first scene context runs.
    static void SetBuilder(Builder builder);
    // The running project context, built on first use.
    static ProjectContext* Instance();
    // The project context if it has been built and not destroyed.
    static ProjectContext* Existing();

    // At quit every behaviour first hears the notice (the save on quit needs
    // the services); the context is disposed when its object is destroyed.

protected:
    Container* ParentContainer() override { return nullptr; }
    std::vector<GameObject*> HierarchyRoots() const override;
    std::string ContextName() const override { return "project"; }
};

class SceneContext : public Context {
public:
    // The parent context is the one of the named scene (which runs first if it
    // has not yet); the project context when empty.
    void SetParentScene(std::string sceneName) { m_parentScene = std::move(sceneName); }
    const std::string& parentScene() const { return m_parentScene; }

    // The scene context of a loaded scene, or null.
    static SceneContext* ForScene(int sceneId);

    void Awake() override;
    void Start() override { Run(); }
    void OnDestroy() override;

protected:
    Container* ParentContainer() override;
    std::vector<GameObject*> HierarchyRoots() const override;
    std::string ContextName() const override;

private:
    void StopListening();
    std::string m_parentScene;
    int m_loadedListener = 0;
};

}  // namespace Engine::DI
