#pragma once
// The developers' overlay of the placement checks: while it is on, every
// freely placed object of the park carries a label with its number, its name,
// the verdict of its last check ("ok" or "BAD") and the origin that was
// tested, tinted with its own colour of a fixed list so that neighbours tell
// apart. EnableDecorationDebugEvent turns it on and off for the whole class;
// in a developer build (the publisher's packaged CustomConfig.xml says
// <debug>1</debug>) the F3 key raises it.
//
// The overlay sits on the decorations manager's object and reads the
// decorations of its level; it draws nothing and costs nothing while off.
// Main thread only.
#include <array>
#include <map>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/devtools/DevToolsEvents.h"

namespace Engine::UI { class Canvas; class Text; }
namespace GameEvents { struct EnableDecorationDebugEvent; }

namespace Bustlefield::ParksSystem {

class DraggableDecoration;

class DecorationDebugOverlay : public Engine::Behaviour {
public:
    // The colours decorations take in turn: white, green, grey, magenta, cyan, red, yellow.
    static const std::array<Engine::Color, 7>& ColorList();
    static bool DecorationDebugEnabled() { return s_decorationDebugEnabled; }
    // The label of one decoration: "<index> <name> ok|BAD (x, y)".
    static std::string Describe(const DraggableDecoration& decoration, int index);
    // Developer builds only: the packaged custom configuration's debug flag.
    static bool DeveloperBuild();

    // The label shown for a decoration, or null (off, or not seen yet).
    Engine::UI::Text* LabelOf(const DraggableDecoration* decoration) const;
    size_t LabelCount() const { return m_labels.size(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void OnEnableDecorationDebug(const GameEvents::EnableDecorationDebugEvent& e);

private:
    struct Label {
        Engine::Ref<DraggableDecoration> decoration;
        Engine::Ref<Engine::UI::Text> text;
        int index = 0;
    };
    void Show(bool on);
    void Refresh();

    static inline bool s_decorationDebugEnabled = false;
    static inline int s_decorationIndex = 0;
    Engine::UI::Canvas* m_debugCanvas = nullptr;
    std::map<const DraggableDecoration*, Label> m_labels;
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::ParksSystem
