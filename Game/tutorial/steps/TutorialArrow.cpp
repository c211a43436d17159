/*
 * Registers a built-in arrow prefab and places instances of it in the world. RegisterTemplate has
 * to run before Show can fall back on the built-in address, unless something else supplies that
 * asset. Show keeps a reference to the arrow it made, which Current reads and Hide uses to destroy
 * it.
 */
#include "Game/tutorial/steps/TutorialArrow.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Renderer.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/platform_bridge/GlobalDate.h"

namespace Bustlefield::Tutorial {

namespace {
constexpr const char* kArrowPicture = "Glyphs/2B07@64";  // a downward arrow
constexpr int kArrowOrder = 300;                         // above the park's buildings and visitors
}  // namespace

void TutorialArrow::RegisterTemplate() {
    // Makes repeated calls harmless: the address is registered only while the catalogue lacks it.
    if (Engine::Assets::Catalogue::Contains(kTemplateAddress)) return;
    Engine::Assets::Catalogue::RegisterPrefab(kTemplateAddress, [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::Create("VisitorArrow", parent);
        auto* sprite = root->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(Engine::Sprite::Load(kArrowPicture));
        sprite->SetSortingOrder(kArrowOrder);
        return root;
    });
}

void TutorialArrow::Show(Engine::Vector3 position, Engine::Transform* parent) {
    auto templates = Qn::GlobalDate::GameTemplates();
    // The built-in address serves both when no templates object exists and when its arrow address
    // is empty.
    const std::string address = templates && !templates->visitorArrow.address().empty()
                                    ? templates->visitorArrow.address()
                                    : std::string(kTemplateAddress);
    auto prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(address);
    if (!prefab) {
        BFTLogger::LogError("[TutorialArrow] no arrow template at \"" + address + "\"");
        return;
    }
    Engine::GameObject* arrow = prefab->Instantiate(parent);
    if (!arrow) return;
    arrow->transform()->SetPosition(position);
    m_arrow = Engine::Ref<Engine::GameObject>(arrow);
}

void TutorialArrow::Hide() {
    // With no arrow alive the reference gives null, so hiding twice does nothing.
    if (auto* arrow = m_arrow.Get()) Engine::GameObject::Destroy(arrow);
    m_arrow.Reset();
}

Engine::GameObject* TutorialArrow::Current() const { return m_arrow.Get(); }

}  // namespace Bustlefield::Tutorial
