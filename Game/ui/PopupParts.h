#pragma once
// The small parts the code-built popups are made of: a rectangle placed by
// size and centre, a text, a tinted picture, a button with a label and the
// red badge dot. Every part is made active under its parent; positions are
// the anchored position from the parent's centre.
//
//   auto* title = Popups::AddText("Title", panel, {600, 80}, {0, 590}, 48);
//   auto* close = Popups::AddButton("CloseButton", panel, closeLabel, {200, 80}, {330, 590}, nullptr, true);
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Tr.h"

namespace Bustlefield::Popups {

Engine::UI::RectTransform* Place(Engine::GameObject* go, Engine::Vector2 size, Engine::Vector2 position);
Engine::UI::Text* AddText(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position,
                          int fontSize);
Engine::UI::Image* AddImage(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position,
                            Engine::Color color);
// The dialogs' green button; with back the back key taps it while it is enabled.
VModules::Buttons::VButtonUI* AddButton(const char* name, Engine::Transform* parent, const std::string& label,
                                        Engine::Vector2 size, Engine::Vector2 position, Engine::UI::Text** labelOut = nullptr,
                                        bool back = false);
// A label that shows an identifier's text in the current language: read
// again whenever it is enabled and, while it is enabled, at every language
// change (the settings' language cycle). It listens only while enabled, so a
// label that never shows, or is gone, is never called.
class LocalizedLabel : public Engine::Behaviour {
public:
    Engine::UI::Text* m_text = nullptr;
    std::string m_identifier;

    void Refresh();
    void OnEnable() override;
    void OnDisable() override;
};

// Makes the text a LocalizedLabel of the identifier (shown at once).
void Localize(Engine::UI::Text* text, const std::string& identifier);
// The same for a key written in the code (a key the tables lack does not compile).
inline void Localize(Engine::UI::Text* text, VModules::Localization::TextKey key) { Localize(text, std::string(key.id)); }
// Calls `refresh` when enabled after a language change it missed and, while enabled, at every
// language change: for the texts a LocalizedLabel cannot hold (words with figures, a countdown,
// a name looked up from data). More than one may sit on one object.
class LanguageFollower : public Engine::Behaviour {
public:
    std::function<void()> m_refresh;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The texts are written in the language on show now (their owner just wrote them).
    void WrittenNow();

private:
    std::string m_seen;  // the language the texts were last written in
    void Follow();
};

// Adds a LanguageFollower to the object, its texts taken as written in the language on show now;
// the refresh is not called now.
void FollowLanguage(Engine::GameObject* go, std::function<void()> refresh);
// A red dot (hidden) for a badge.
Engine::GameObject* AddDot(Engine::Transform* parent, Engine::Vector2 position);

// A list of headers and cards laid out in pages inside a fixed area: a
// header takes a row of its own, cards fill rows of `columns` cells; a row
// that would pass the area's bottom starts the next page. Only the current
// page's items are active, so every control on screen is reachable without
// scrolling. The items stay owned by their parent objects.
//
//   PagedFlow flow{{860, 900}, 3, {270, 250}, 80};
//   flow.Layout({{header, true}, {card, false}});  flow.ShowPage(1);
class PagedFlow {
public:
    struct Item {
        Engine::GameObject* object = nullptr;
        bool header = false;
        // A card taller than the cell (0: the cell's height); its row grows to hold it.
        float height = 0;
    };
    PagedFlow() = default;
    PagedFlow(Engine::Vector2 area, int columns, Engine::Vector2 cell, float headerHeight)
        : m_area(area), m_columns(columns < 1 ? 1 : columns), m_cell(cell), m_headerHeight(headerHeight) {}

    // Places the items (centred in the area, top down) and shows the first page.
    void Layout(const std::vector<Item>& items);
    void ShowPage(int page);
    int Page() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    // The page each item was put on, in item order.
    const std::vector<int>& Pages() const { return m_pages; }

private:
    Engine::Vector2 m_area{};
    int m_columns = 1;
    Engine::Vector2 m_cell{};
    float m_headerHeight = 0;
    // Weak handles: an item destroyed by its owner (a shop tile whose offer
    // ended) is skipped, never touched.
    std::vector<Engine::Ref<Engine::GameObject>> m_items;
    std::vector<int> m_pages;
    int m_page = 0;
    int m_pageCount = 1;
};

}  // namespace Bustlefield::Popups
