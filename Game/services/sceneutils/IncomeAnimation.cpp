/*
 * Builds floating labels in code and runs their short life. A template's factory makes a root with
 * a picture and an amount text, and hands the text to the component. SetValues then fills and
 * places a label, and Update lifts it until its time is up and returns it to the pool. SetValues
 * restarts the clock, so a reused label gets its full time.
 */
#include "Game/services/sceneutils/IncomeAnimation.h"

#include <map>

#include "Engine/Core/Time.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextRenderer.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::ParkBuildings {

namespace {
constexpr const char* kCoinPicture = "Glyphs/1FA99@64";  // a coin
constexpr int kLabelOrder = 200;                         // above the park's buildings
// The amount stands over the picture, half a unit high, in the coin's gold with a dark edge's weight.
constexpr float kAmountHeight = 0.5f;
constexpr float kAmountAbovePicture = 0.55f;
const Engine::Color kAmountColor{1.f, 0.92f, 0.35f, 1.f};
}  // namespace

std::shared_ptr<const Engine::Assets::Prefab> IncomeAnimation::Template() {
    static const auto prefab = Template("UI/IncomeLabel", kCoinPicture);
    return prefab;
}

std::shared_ptr<const Engine::Assets::Prefab> IncomeAnimation::Template(const std::string& address, const std::string& picture) {
    // The pool keys its collections by the template object: one object per address.
    static std::map<std::string, std::shared_ptr<const Engine::Assets::Prefab>> made;
    // References into a std::map stay valid as it grows, so slot can be filled and returned. The
    // first picture given for an address stays: a later call with another picture gets the
    // template already made.
    auto& slot = made[address];
    if (slot) return slot;
    // The picture is captured by value because the factory can run long after this call has
    // returned.
    slot = std::make_shared<const Engine::Assets::Prefab>(address, [picture](Engine::Transform* parent) {
        auto* root = Engine::GameObject::Create("IncomeLabel", parent);
        auto* coin = Engine::GameObject::Create("Coin", root->transform());
        coin->transform()->SetLocalScale({0.8f, 0.8f, 1});
        auto* sprite = coin->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(Engine::Sprite::Load(picture));
        sprite->SetSortingOrder(kLabelOrder);
        auto* amount = Engine::GameObject::Create("Amount", root->transform());
        amount->transform()->SetLocalPosition({0, kAmountAbovePicture, 0});
        auto* text = amount->AddComponent<Engine::TextRenderer>();
        text->SetHeight(kAmountHeight);
        text->SetColor(kAmountColor);
        text->SetSortingOrder(kLabelOrder + 1);
        root->AddComponent<IncomeAnimation>()->m_amount = text;
        return root;
    });
    return slot;
}

void IncomeAnimation::SetValues(Engine::Vector3 position, std::string text) {
    m_text = std::move(text);
    m_elapsed = 0;
    if (m_amount) m_amount->SetText(m_text);
    transform()->SetPosition(position);
}

void IncomeAnimation::Update() {
    const float dt = Engine::Time::deltaTime();
    m_elapsed += dt;
    auto p = transform()->position();
    p.y += m_riseSpeed * dt;
    transform()->SetPosition(p);
    // Recycling comes last, so nothing here touches the label once the pool has it.
    if (m_elapsed >= m_duration) VModules::ObjectManager::ObjectPool::Recycle(this);
}

}  // namespace Bustlefield::ParkBuildings
