#include "Game/visitors/visuals/EmotionVisuals.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Time.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/services/vfx/VFXPool.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/TextOutline.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/services/localization/Localization.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VModules/Localization/TextKeys.h"

using VModules::Localization::Tr;

namespace Bustlefield::Visitors {

namespace {
constexpr float kTwoPi = 6.28318530718f;
constexpr const char* kIcePicture = "Glyphs/1F9CA";
constexpr const char* kGlowPicture = "Glyphs/2728";
}  // namespace

// ---- the bar ----

void EmotionVisual::Init(EmotionManager* emotionManager, MoodComponent component, const EmotionVisualSettings* settings) {
    if (!settings) {
        BFTLogger::LogError("settings null");
        return;
    }
    m_moodComponent = component;
    m_currentValue = m_targetValue = m_lastValue = 0;
    m_inited = false;
    m_unlocked = emotionManager && emotionManager->IsEmotionUnlocked(component);
    const MoodSetting* look = settings->GetEmotionSettings(component);
    if (!look) BFTLogger::LogErrorOnce("can't find visual for " + std::string(ToString(component)) + " in " + settings->name);
    m_icon = look ? (m_unlocked ? look->visual : look->disabled) : std::string();
    m_tipShown = false;
    m_backFillShown = true;
    m_fullAnimation = false;
    m_fillAmount = 0;
    const EmotionManager::Emotions* row = emotionManager ? emotionManager->GetRow(component) : nullptr;
    const Engine::Color active = look ? look->activeColor : Engine::Color::White();
    if (m_emotionIcon) m_emotionIcon->sprite = m_icon;
    if (m_mainFill) {
        m_mainFill->gameObject()->SetActive(m_unlocked);
        m_mainFill->fillAmount = 0;
        m_mainFill->color = active;
        m_mainFill->transform()->SetLocalScale({1, 1, 1});
    }
    if (m_fillTip) {
        m_fillTip->gameObject()->SetActive(false);
        if (auto* tip = m_fillTip->GetComponent<Engine::UI::Image>()) tip->color = active;
    }
    if (m_backFill) m_backFill->gameObject()->SetActive(true);
    if (m_debugAdd) m_debugAdd->SetActive(m_unlocked);
    if (m_debugRm) m_debugRm->SetActive(m_unlocked);
    if (m_emotionText) {
        if (m_unlocked) {
            m_emotionText->SetText(Localization::GetText(row && !row->visualName.empty() ? row->visualName : std::string(ToString(component))));
            m_emotionText->color = active;
        } else {
            m_emotionText->SetText(Tr(TextKeys::LOCKED_STATUS));
            m_emotionText->color = m_lockedTextColour;
        }
    }
}

void EmotionVisual::SetValue(float value, bool instant) {
    if (m_inited && value == m_lastValue) return;
    m_inited = true;
    m_targetValue = value;
    if (instant) {
        m_currentValue = value;
        SetCurrentValue(value);
    }
}

void EmotionVisual::Step() {
    if (m_currentValue == m_targetValue) return;
    const float delta = m_targetValue - m_currentValue;
    m_currentValue += std::clamp(delta, -m_ratePerSecond, m_ratePerSecond);
    SetCurrentValue(m_currentValue);
}

void EmotionVisual::SetCurrentValue(float v) {
    const float last = m_lastValue;
    if (v == 0 || v == max || last == 0 || last == max) {
        m_tipShown = v > 0 && v < max && m_unlocked;
        m_backFillShown = v < max;
    }
    if (last == max || v == max) m_fullAnimation = v == max;
    float fill = max > 0 ? v / max : 0;
    if (fill < 1) fill *= 0.98f;
    m_fillAmount = fill;
    const float angle = (fill - 0.25f) * kTwoPi;
    m_tipPosition = {std::cos(angle) * m_fipPositionRadius, -std::sin(angle) * m_fipPositionRadius};
    m_lastValue = v;
    if (m_mainFill) {
        m_mainFill->fillAmount = m_fillAmount;
        // The full dial pulses while it stays full.
        if (!m_fullAnimation) m_mainFill->transform()->SetLocalScale({1, 1, 1});
    }
    if (m_backFill) m_backFill->gameObject()->SetActive(m_backFillShown);
    if (m_fillTip) {
        m_fillTip->gameObject()->SetActive(m_tipShown);
        m_fillTip->anchoredPosition = m_tipPosition;
    }
}

EmotionVisual* EmotionVisual::Build(Engine::Transform* parent) {
    using namespace Engine::UI;
    constexpr float kDial = 96;
    auto* root = CreateUIObject("EmotionVisual", parent);
    root->GetComponent<RectTransform>()->sizeDelta = {kDial + 16, kDial + 40};
    auto ring = [&](const char* name, Engine::Color colour) {
        auto* go = CreateUIObject(name, root->transform());
        auto* r = go->GetComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0.5f, 1};
        r->pivot = {0.5f, 1};
        r->sizeDelta = {kDial, kDial};
        auto* image = go->AddComponent<Image>();
        image->color = colour;
        return image;
    };
    auto* visual = root->AddComponent<EmotionVisual>();
    visual->m_backFill = ring("BackFill", {0.35f, 0.3f, 0.25f, 0.35f});
    visual->m_mainFill = ring("MainFill", {1, 1, 1, 1});
    visual->m_mainFill->type = ImageType::Filled;
    visual->m_mainFill->fillMethod = FillMethod::Radial360;
    visual->m_mainFill->fillAmount = 0;
    // The icon sits inside the ring, over the fill.
    auto* inner = ring("Inner", {0.97f, 0.93f, 0.82f, 1});
    auto* ir = inner->GetComponent<RectTransform>();
    ir->sizeDelta = {kDial - 22, kDial - 22};
    ir->anchoredPosition = {0, -11};
    auto* icon = CreateUIObject("Icon", root->transform());
    auto* icr = icon->GetComponent<RectTransform>();
    icr->anchorMin = icr->anchorMax = {0.5f, 1};
    icr->pivot = {0.5f, 0.5f};
    icr->anchoredPosition = {0, -kDial / 2};
    icr->sizeDelta = {kDial * 0.55f, kDial * 0.55f};
    visual->m_emotionIcon = icon->AddComponent<Image>();
    // The tip rides the rim around the dial's centre.
    auto* centre = CreateUIObject("TipCentre", root->transform());
    auto* cr = centre->GetComponent<RectTransform>();
    cr->anchorMin = cr->anchorMax = {0.5f, 1};
    cr->anchoredPosition = {0, -kDial / 2};
    cr->sizeDelta = {0, 0};
    auto* tip = CreateUIObject("FillTip", centre->transform());
    visual->m_fillTip = tip->GetComponent<RectTransform>();
    visual->m_fillTip->sizeDelta = {18, 18};
    auto* tipImage = tip->AddComponent<Image>();
    (void)tipImage;
    tip->SetActive(false);
    visual->m_fipPositionRadius = kDial / 2 - 6;
    auto* label = CreateUIObject("Name", root->transform());
    auto* lr = label->GetComponent<RectTransform>();
    lr->anchorMin = lr->anchorMax = {0.5f, 0};
    lr->pivot = {0.5f, 0};
    lr->sizeDelta = {kDial + 16, 34};
    visual->m_emotionText = label->AddComponent<Text>();
    Engine::UI::SetOutline(visual->m_emotionText);
    visual->m_emotionText->fontSize = 22;
    visual->m_emotionText->alignment = TextAnchor::MiddleCenter;
    return visual;
}

// ---- the change arrow ----

void EmotionChangeEffect::FindParts() {
    if (m_arrowSpriteRenderer) return;
    // The shared template brings its two pictures; a bare object makes them.
    auto* madeIcon = transform()->Find("Emotion");
    auto* madeArrow = transform()->Find("Arrow");
    if (madeIcon && madeArrow) {
        m_emotionSpriteRenderer = madeIcon->gameObject()->GetComponent<Engine::SpriteRenderer>();
        m_arrowSpriteRenderer = madeArrow->gameObject()->GetComponent<Engine::SpriteRenderer>();
        if (m_emotionSpriteRenderer && m_arrowSpriteRenderer) return;
    }
    auto* icon = Engine::GameObject::Create("Emotion", transform());
    icon->transform()->SetLocalScale({0.35f, 0.35f, 1});
    m_emotionSpriteRenderer = icon->AddComponent<Engine::SpriteRenderer>();
    m_emotionSpriteRenderer->SetSortingOrder(40);
    auto* arrow = Engine::GameObject::Create("Arrow", transform());
    arrow->transform()->SetLocalPosition({0.28f, 0, 0});
    arrow->transform()->SetLocalScale({0.25f, 0.25f, 1});
    m_arrowSpriteRenderer = arrow->AddComponent<Engine::SpriteRenderer>();
    m_arrowSpriteRenderer->SetSortingOrder(41);
}

bool EmotionChangeEffect::ShowEmotionEffect(const std::string& emotionSprite, bool positiveEmotion, bool increasing) {
    if (m_animationPlaying) return false;
    FindParts();
    gameObject()->SetActive(true);
    m_emotionSprite = emotionSprite;
    if (auto* icon = m_emotionSpriteRenderer.Get()) icon->SetSprite(emotionSprite);
    m_arrowUp = increasing;
    m_arrowColor = increasing == positiveEmotion ? m_arrowPositiveColor : m_arrowNegativeColor;
    if (auto* arrow = m_arrowSpriteRenderer.Get()) {
        arrow->SetSprite(std::string(increasing ? kArrowUp : kArrowDown));
        arrow->SetColor(m_arrowColor);
    }
    m_animationPlaying = true;
    m_left = kShowTime;
    return true;
}

void EmotionChangeEffect::Update() { Advance(Engine::Time::deltaTime()); }

void EmotionChangeEffect::Advance(float deltaTime) {
    if (!m_animationPlaying) return;
    m_left -= deltaTime;
    if (m_left <= 0) EmotionEffectEnded();
}

void EmotionChangeEffect::EmotionEffectEnded() {
    m_animationPlaying = false;
    m_left = 0;
    // One end, one call: whoever took the effect sets it again.
    auto ended = std::move(onEnded);
    onEnded = nullptr;
    if (ended) ended();
    gameObject()->SetActive(false);
}

// ---- the glow ----

Engine::SpriteRenderer* EmotionAnimationState::Glow() {
    if (auto* glow = m_emotionAnimGlow.Get()) return glow;
    auto* found = transform()->Find("Glow");
    auto* glow = found ? found->gameObject()->GetComponent<Engine::SpriteRenderer>() : nullptr;
    if (!glow) {
        auto* go = Engine::GameObject::Create("Glow", transform());
        go->transform()->SetLocalScale({0.8f, 0.8f, 1});
        glow = go->AddComponent<Engine::SpriteRenderer>();
        glow->SetSprite(std::string(kGlowPicture));
        glow->SetSortingOrder(18);
    }
    m_emotionAnimGlow = glow;
    return glow;
}

void EmotionAnimationState::StartEmotionAnim(MoodComponent component) {
    m_component = component;
    if (auto* glow = Glow()) {
        glow->SetColor(m_emotionVisualSettings ? m_emotionVisualSettings->ActiveColor(component) : Engine::Color::White());
        glow->gameObject()->SetActive(true);
    }
    gameObject()->SetActive(true);
    m_playing = true;
}

void EmotionAnimationState::StopEmotionAnim() {
    m_playing = false;
    if (auto* glow = m_emotionAnimGlow.Get()) glow->gameObject()->SetActive(false);
}

Engine::Color EmotionAnimationState::GlowColor() const {
    auto* glow = m_emotionAnimGlow.Get();
    return glow ? glow->color() : Engine::Color::White();
}

// ---- the visitor's side ----

void VisitorEmotionVisuals::Construct(EmotionManager* emotionManager) { m_emotionManager = emotionManager; }

void VisitorEmotionVisuals::Awake() {
    m_visitor = gameObject()->GetComponent<VisitorGeneric>();
    if (auto* v = m_visitor.Get()) v->AttachAddOn(this);
    else BFTLogger::LogError("VisitorEmotionVisuals without a visitor on " + gameObject()->name(), "Visitors");
}

void VisitorEmotionVisuals::OnDestroy() {
    if (auto* v = m_visitor.Get()) v->DetachAddOn(this);
}

bool VisitorEmotionVisuals::IsGhost() const {
    auto* v = m_visitor.Get();
    return !v || v->VisitorType() == VisitorGenericType::Ghost;
}

Engine::GameObject* VisitorEmotionVisuals::Picture(Engine::Ref<Engine::GameObject>& slot, const char* name,
                                                   Engine::Vector3 at, float scale, int order) {
    if (auto* go = slot.Get()) return go;
    auto* go = Engine::GameObject::Create(name, transform());
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({scale, scale, 1});
    go->AddComponent<Engine::SpriteRenderer>()->SetSortingOrder(order);
    go->SetActive(false);
    slot = go;
    return go;
}

void VisitorEmotionVisuals::StartEmotionAnim(MoodComponent component) {
    if (IsGhost()) return;
    auto* anim = m_emotionAnimation.Get();
    if (!anim) {
        // Taken from the effect pool under the visitor; a bare one when the template is missing.
        auto* pool = VFX::VFXPool::Instance();
        auto* go = pool && !EmotionAnimAddress().empty() ? pool->PlayEffect(EmotionAnimAddress(), transform()) : nullptr;
        if (go) anim = go->GetComponent<EmotionAnimationState>();
        m_emotionAnimPooled = anim != nullptr;
        if (!anim) {
            if (go) pool->RecycleEffect(EmotionAnimAddress(), go);
            go = Engine::GameObject::Create("EmotionAnim", transform());
            anim = go->AddComponent<EmotionAnimationState>();
        }
        go->transform()->SetLocalPosition({0, 0.1f, 0});
        m_emotionAnimation = anim;
    }
    curMood = component;
    anim->m_emotionVisualSettings = &ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager);
    anim->StartEmotionAnim(component);
    m_isPlayEmotionAnim = true;
}

void VisitorEmotionVisuals::StopEmotionAnim(bool force) {
    if (IsGhost()) return;
    if (!force && !m_isPlayEmotionAnim) return;
    ReleaseEmotionAnim();
    m_isPlayEmotionAnim = false;
}

void VisitorEmotionVisuals::ReleaseEmotionAnim() {
    auto* anim = m_emotionAnimation.Get();
    m_emotionAnimation = nullptr;
    if (!anim) return;
    anim->StopEmotionAnim();
    auto* go = anim->gameObject();
    if (go->IsPendingDestroy()) return;
    // Only the pool's own instances go back to it; a bare one is put away here.
    if (m_emotionAnimPooled) VFX::VFXPool::Instance()->RecycleEffect(EmotionAnimAddress(), go);
    else Engine::GameObject::Destroy(go);
}

void VisitorEmotionVisuals::ReleaseChangeEffect() {
    auto* effect = m_emotionChangeEffect.Get();
    m_emotionChangeEffect = nullptr;
    if (!effect || effect->gameObject()->IsPendingDestroy()) return;
    effect->onEnded = nullptr;
    auto* go = effect->gameObject();
    go->SetActive(false);
    if (m_changeEffectPooled) VFX::VFXPool::Instance()->RecycleEffect(ChangeEffectAddress(), go);
    else Engine::GameObject::Destroy(go);
}

Engine::Color VisitorEmotionVisuals::GlowColor() const {
    auto* anim = m_emotionAnimation.Get();
    return anim ? anim->GlowColor() : Engine::Color::White();
}

bool VisitorEmotionVisuals::GlowShown() const {
    auto* anim = m_emotionAnimation.Get();
    return anim && anim->Playing() && anim->gameObject()->activeSelf();
}

void VisitorEmotionVisuals::OnVisitorShown(bool active) {
    // Back on screen while its glow was playing: the glow plays again.
    if (active && m_isPlayEmotionAnim && curMood != MoodComponent::None) StartEmotionAnim(curMood);
}

void VisitorEmotionVisuals::NoteLookLines(const EmotionChangeEffect* effect) {
    auto* v = m_visitor.Get();
    VisitorMood* mood = v ? v->GetMood() : nullptr;
    if (!mood || !effect) return;
    // The call comes in through the add-on's table and reads the arrow's
    // handle here; then the arrow's count (a component's count sits just
    // before it) and its playing flag.
    const char* self = reinterpret_cast<const char*>(static_cast<const VisitorAddOn*>(this));
    const char* handleEnd = reinterpret_cast<const char*>(&m_emotionChangeEffect) + sizeof(m_emotionChangeEffect) - 1;
    mood->NoteLookLines({self, handleEnd, reinterpret_cast<const char*>(effect) - 16, effect->PlayingAddress()});
}

void VisitorEmotionVisuals::ShowEmotionChangeEffect(MoodComponent component, bool increasing) {
    // A queue's mood pass asks this of every waiting visitor each step, and
    // nearly always an arrow is still up: that answer comes first, before
    // the owner's handle is read for the ghost test (either one ends it).
    auto* effect = m_emotionChangeEffect.Get();
    if (effect && effect->Playing()) return;
    if (IsGhost()) return;
    if (!effect) {
        // One at a time, from the effect pool under the visitor; a bare one when the template is missing.
        auto* pool = VFX::VFXPool::Instance();
        auto* go = pool && !ChangeEffectAddress().empty() ? pool->PlayEffect(ChangeEffectAddress(), transform()) : nullptr;
        if (go) effect = go->GetComponent<EmotionChangeEffect>();
        m_changeEffectPooled = effect != nullptr;
        if (!effect) {
            if (go) pool->RecycleEffect(ChangeEffectAddress(), go);
            go = Engine::GameObject::Create("EmotionChange", transform());
            effect = go->AddComponent<EmotionChangeEffect>();
        }
        go->transform()->SetLocalPosition({0, 0.75f, 0});
        m_emotionChangeEffect = effect;
        NoteLookLines(effect);
        // At its end the arrow goes back to the pool and the visitor forgets it.
        effect->onEnded = [self = Engine::Ref<VisitorEmotionVisuals>(this), mine = Engine::Ref<EmotionChangeEffect>(effect)] {
            auto* visuals = self.Get();
            if (visuals && visuals->m_emotionChangeEffect == mine.Get()) visuals->ReleaseChangeEffect();
        };
    }
    const bool positive = m_emotionManager ? m_emotionManager->IsPositiveEmotion(component) : true;
    const std::string icon = ParkEmotionVisualSettings::ForCurrentPark(m_emotionManager).GetEmotionIconSprite(component);
    if (effect->ShowEmotionEffect(icon, positive, increasing)) ++m_arrowsShown;
}

namespace {
std::string TemplateAddress(Engine::Assets::AssetReference GameTemplates::*field) {
    const auto templates = LoadLookupList<GameTemplates>(GameTemplates::DefaultPath);
    return templates && (templates.get()->*field).RuntimeKeyIsValid() ? (templates.get()->*field).address() : std::string();
}
}  // namespace

const std::string& VisitorEmotionVisuals::IceEffectAddress() {
    static const std::string address = TemplateAddress(&GameTemplates::coldVisitor);
    return address;
}

const std::string& VisitorEmotionVisuals::EmotionAnimAddress() {
    static const std::string address = TemplateAddress(&GameTemplates::emotionAnim);
    return address;
}

const std::string& VisitorEmotionVisuals::ChangeEffectAddress() {
    static const std::string address = TemplateAddress(&GameTemplates::emotionChangeEffect);
    return address;
}

void VisitorEmotionVisuals::OnNewCriticalState(MoodComponent component) {
    if (component != MoodComponent::Cold || IsGhost() || m_frozen) return;
    // The ice comes from the effect pool for as long as the visitor stays frozen.
    auto* pool = VFX::VFXPool::Instance();
    auto* ice = pool && !IceEffectAddress().empty() ? pool->PlayEffect(IceEffectAddress(), transform()) : nullptr;
    m_icePooled = ice != nullptr;
    if (!ice) {
        ice = Picture(m_ice, "Freeze", {0, 0, 0}, 0.9f, 26);
        if (auto* sprite = ice->GetComponent<Engine::SpriteRenderer>()) {
            sprite->SetSprite(std::string(kIcePicture));
            sprite->SetColor({1, 1, 1, 0.7f});
        }
    }
    ice->SetActive(true);
    if (auto* particles = ice->GetComponentInChildren<Engine::ParticleSystem>()) particles->Play();
    m_ice = ice;
    m_frozen = true;
    // The frozen face comes with the ice.
    if (auto* v = m_visitor.Get())
        if (auto* mood = v->GetMood()) v->SetMoodStage(mood->GetMoodStage(), mood->GetCriticalState());
}

void VisitorEmotionVisuals::OnRemovedCriticalState(MoodComponent component) {
    if (component != MoodComponent::Cold || !m_frozen) return;
    ReleaseIce();
}

void VisitorEmotionVisuals::OnVisitorRecycled() {
    // Otherwise its next life in the park would start frozen, glowing or with an arrow.
    if (m_frozen) ReleaseIce();
    ReleaseEmotionAnim();
    m_isPlayEmotionAnim = false;
    curMood = MoodComponent::None;
    ReleaseChangeEffect();
}

void VisitorEmotionVisuals::ReleaseIce() {
    auto* ice = m_ice.Get();
    auto* pool = VFX::VFXPool::Instance();
    if (ice && pool && m_icePooled) {
        pool->RecycleEffect(IceEffectAddress(), ice);
        m_ice = nullptr;
    } else if (ice) {
        ice->SetActive(false);  // the visitor's own picture, without a pool
    }
    m_icePooled = false;
    m_frozen = false;
}

void RegisterVisualsKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<VisitorEmotionVisuals>("VisitorEmotionVisuals");
    Register<EmotionAnimationState>("EmotionAnimationState");
    Register<EmotionChangeEffect>("EmotionChangeEffect");
    Register<EmotionVisual>("EmotionVisual")
        .Float("ratePerSecond", 0.5f, [](EmotionVisual& e, float f) { e.m_ratePerSecond = f; })
        .Float("max", 100, [](EmotionVisual& e, float f) { e.max = f; });
}

}  // namespace Bustlefield::Visitors
