#pragma once
// Styles and stylizers: a style is a shared, read-only bundle of look settings
// (prepared as data); a stylizer is a component holding one current style and
// applying it to what it drives. Writing a style applies it (again, if it is
// the same one) and then tells OnStyleChanged's listeners; writing no style
// does nothing. A style stored on a stylizer is not applied at scene start.
//
//   stylizer->SetStyle(pressedLook);   // applies, then notifies
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/GameObject.h"

namespace VModules::Stylizer {

class AStyle {
public:
    virtual ~AStyle() = default;
};

// A list of listeners without arguments that may change while it runs.
class StyleChangedEvent {
public:
    int Add(std::function<void()> fn) {
        int id = m_next++;
        m_listeners.emplace_back(id, std::move(fn));
        return id;
    }
    void Remove(int id) {
        m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(), [&](auto& l) { return l.first == id; }),
                          m_listeners.end());
    }
    void Invoke() const {
        auto copy = m_listeners;
        for (auto& [id, fn] : copy) fn();
    }
    size_t Count() const { return m_listeners.size(); }

private:
    std::vector<std::pair<int, std::function<void()>>> m_listeners;
    int m_next = 1;
};

// Base of every stylizer of a style type, so feedbacks can find "the
// stylizer of this type" on an object.
template <class T>
class AStylizer : public Engine::Behaviour {
public:
    using StyleType = T;
    const std::shared_ptr<const T>& style() const { return m_style; }
    void SetStyle(std::shared_ptr<const T> style) {
        m_style = std::move(style);
        OnStyleChangedMethod();
    }
    StyleChangedEvent OnStyleChanged;
    virtual void ApplyStyle() = 0;

protected:
    void OnStyleChangedMethod() {
        if (!m_style) return;
        ApplyStyle();
        OnStyleChanged.Invoke();
    }
    std::shared_ptr<const T> m_style;
};

}  // namespace VModules::Stylizer
