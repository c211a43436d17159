#pragma once
// A figure drawn from pictures: a body with a hat and a hand object in their
// accessory slots (see GlyphSprites::ComposeFigure). It builds its parts as
// child sprite objects when it wakes, and again whenever a slot changes.
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class GlyphFigure : public Behaviour {
public:
    const std::string& body() const { return m_body; }
    const std::string& hat() const { return m_hat; }
    const std::string& hand() const { return m_hand; }
    void SetBody(std::string address) { m_body = std::move(address); RebuildIfAwake(); }
    void SetHat(std::string address) { m_hat = std::move(address); RebuildIfAwake(); }
    void SetHand(std::string address) { m_hand = std::move(address); RebuildIfAwake(); }
    const std::string& sortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string layer) { m_sortingLayer = std::move(layer); RebuildIfAwake(); }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; RebuildIfAwake(); }

    void Awake() override;
    // The part objects now shown and still alive (body first).
    std::vector<GameObject*> parts() const;

private:
    void RebuildIfAwake();
    void Rebuild();
    std::string m_body, m_hat, m_hand;
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    bool m_awake = false;
    // Weak: a part destroyed by someone else reads empty.
    std::vector<Ref<GameObject>> m_parts;
};

}  // namespace Engine
