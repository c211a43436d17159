#include "Game/ui/PopupParts.h"

#include <algorithm>

#include "Engine/UI/TextOutline.h"

#include "Game/ui/PopupLayout.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/Localization/Localization.h"

namespace Bustlefield::Popups {

using namespace Engine::UI;

RectTransform* Place(Engine::GameObject* go, Engine::Vector2 size, Engine::Vector2 position) {
    auto* rect = go->GetComponent<RectTransform>();
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return rect;
}

namespace {
// Whether the nearest plain fill the text stands on (a coloured box or a polygon's body, a popup's
// cream panel most often) is light: a white text there would not read.
bool OnALightFill(Engine::Transform* parent) {
    for (Engine::Transform* t = parent; t; t = t->parent()) {
        Engine::GameObject* go = t->gameObject();
        Engine::Color fill;
        if (auto* polygon = go->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
            polygon && polygon->GetSourceImage().empty() && polygon->GetBodySettings().hasBody()) {
            const Engine::Color b = polygon->GetBodySettings().color();
            fill = Engine::Color(b.r * polygon->color.r, b.g * polygon->color.g, b.b * polygon->color.b, b.a * polygon->color.a);
        } else if (auto* image = go->GetComponent<Image>(); image && image->sprite.empty()) {
            fill = image->color;
        } else {
            continue;
        }
        if (fill.a < 0.5f) continue;
        return 0.2126f * fill.r + 0.7152f * fill.g + 0.0722f * fill.b > 0.6f;
    }
    return false;
}
}  // namespace

Text* AddText(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position, int fontSize) {
    auto* go = CreateUIObject(name, parent);
    Place(go, size, position);
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    // Dark on a light panel, white on anything else; a caller may still set its own colour. The
    // band around the letters keeps them readable on a mid-tone plate or a picture.
    if (OnALightFill(parent)) text->color = Engine::Color(0.30f, 0.18f, 0.08f, 1);
    Engine::UI::SetOutline(text);
    return text;
}

Image* AddImage(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 position, Engine::Color color) {
    auto* go = CreateUIObject(name, parent);
    Place(go, size, position);
    auto* image = go->AddComponent<Image>();
    image->color = color;
    return image;
}

VModules::Buttons::VButtonUI* AddButton(const char* name, Engine::Transform* parent, const std::string& label,
                                        Engine::Vector2 size, Engine::Vector2 position, Text** labelOut, bool back) {
    auto b = BuildButton(name, parent, label, back);
    Place(b.button->gameObject(), size, position);
    if (labelOut) *labelOut = b.label;
    b.label->fontSize = 30;
    return b.button;
}

void LocalizedLabel::Refresh() {
    if (m_text && !m_identifier.empty()) m_text->SetText(VModules::Localization::Localization::GetTranslation(m_identifier));
}

void LocalizedLabel::OnEnable() {
    Refresh();
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { Refresh(); });
}

void LocalizedLabel::OnDisable() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

void Localize(Text* text, const std::string& identifier) {
    if (!text) return;
    auto* label = text->gameObject()->GetComponent<LocalizedLabel>();
    if (!label) label = text->gameObject()->AddComponent<LocalizedLabel>();
    label->m_text = text;
    label->m_identifier = identifier;
    label->Refresh();
}

namespace {
std::string LanguageName() {
    const auto language = VModules::Localization::Localization::language();
    return language ? language->name : std::string();
}
}  // namespace

void LanguageFollower::WrittenNow() { m_seen = LanguageName(); }

void LanguageFollower::Follow() {
    m_seen = LanguageName();
    if (m_refresh) m_refresh();
}

void LanguageFollower::OnEnable() {
    // Written in another language than the one on show (before it was hidden, or when it was built): the words again.
    if (m_seen != LanguageName()) Follow();
    VModules::Localization::Localization::AddLanguageChangedListener(this, [this] { Follow(); });
}

void LanguageFollower::OnDisable() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

void LanguageFollower::OnDestroy() { VModules::Localization::Localization::RemoveLanguageChangedListener(this); }

void FollowLanguage(Engine::GameObject* go, std::function<void()> refresh) {
    if (!go) return;
    auto* follower = go->AddComponent<LanguageFollower>();
    follower->m_refresh = std::move(refresh);
    follower->WrittenNow();
}

Engine::GameObject* AddDot(Engine::Transform* parent, Engine::Vector2 position) {
    auto* dot = AddImage("Notification", parent, {36, 36}, position, Engine::Color(0.9f, 0.1f, 0.1f, 1));
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

void PagedFlow::Layout(const std::vector<Item>& items) {
    m_items.assign(items.size(), {});
    for (size_t i = 0; i < items.size(); ++i) m_items[i] = items[i].object;
    m_pages.assign(items.size(), 0);
    const float top = m_area.y / 2, left = -m_area.x / 2 + (m_area.x - m_columns * m_cell.x) / 2;
    int page = 0, column = 0;
    float y = top;  // the top of the current row
    float rowHeight = 0;  // the tallest card of the open row
    auto fits = [&](float height) { return y - height >= -m_area.y / 2 - 0.5f; };
    for (size_t i = 0; i < items.size(); ++i) {
        const bool header = items[i].header;
        const float height = header ? m_headerHeight : std::max(m_cell.y, items[i].height);
        if (header || column == m_columns) {
            if (column > 0) y -= rowHeight;  // close the open row of cards
            column = 0;
            rowHeight = 0;
        }
        // Nothing on this page yet keeps the item, whatever its height.
        if (!fits(height) && y < top) {
            ++page;
            y = top;
            column = 0;
            rowHeight = 0;
        }
        m_pages[i] = page;
        if (!items[i].object) continue;
        auto* rect = items[i].object->GetComponent<RectTransform>();
        if (header) {
            if (rect) rect->anchoredPosition = {0, y - height / 2};
            y -= height;
        } else {
            // A card hangs from its row's top.
            if (rect) rect->anchoredPosition = {left + (column + 0.5f) * m_cell.x, y - height / 2};
            rowHeight = std::max(rowHeight, height);
            ++column;
        }
    }
    m_pageCount = page + 1;
    ShowPage(0);
}

void PagedFlow::ShowPage(int page) {
    m_page = page < 0 ? 0 : (page >= m_pageCount ? m_pageCount - 1 : page);
    for (size_t i = 0; i < m_items.size(); ++i)
        if (auto* object = m_items[i].Get()) object->SetActive(m_pages[i] == m_page);
}

}  // namespace Bustlefield::Popups
