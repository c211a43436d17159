#pragma once
// Base of every popup: a modal element with its type, the reason it was
// opened and the request's metadata, a fixed show and hide animation, and
// status notices on the event bus.
#include <any>
#include <string>

#include "Game/ui/Modal.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Popups {

class BasePopup : public ModalElement {
public:
    Popup type = Popup::Unknown;
    bool m_animate = true;

    Popup Type() const { return type; }
    PopupReason Reason = PopupReason::None;
    PopupMetadataPtr Metadata;

    // Queues the popup on its layer; nothing shows yet.
    void ShowPopup(bool force, PopupReason reason, PopupMetadataPtr metadata, bool isSystemModal);
    void OnModalShow() override;
    virtual void HidePopup();
    // Drops a popup waiting in the queue that never showed.
    void DequeuePopup();
    bool IsShown() const { return m_shown; }

    // Popups on screen across both layers, from show until hidden; park taps
    // are ignored while any is. A count, so closing one of two stacked
    // popups leaves the others counted.
    static int VisibleCount() { return s_visibleCount; }
    static bool AnyVisible() { return s_visibleCount > 0; }

    ~BasePopup() override { SetCountedVisible(false); }

    // Reads a metadata value of the given type, if present.
    template <class T>
    const T* MetadataValue(const std::string& key) const {
        if (!Metadata) return nullptr;
        auto it = Metadata->find(key);
        if (it == Metadata->end()) return nullptr;
        return std::any_cast<T>(&it->second);
    }

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void OnSetup() {}
    virtual void OnShow() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void OnHidden() {}
    // The fade group of the popup object (alpha and hit blocking).
    Engine::UI::CanvasGroup* fadeGroup() const { return m_fadeGroup.Get(); }

private:
    void Shown();
    void Hidden();
    void SetCountedVisible(bool visible);
    Engine::Tweening::SequencePtr m_showAnimation, m_hideAnimation;
    Engine::Ref<Engine::UI::CanvasGroup> m_fadeGroup;
    bool m_shown = false;
    bool m_countedVisible = false;
    static inline int s_visibleCount = 0;
};

}  // namespace Bustlefield::Popups
