#pragma once
// A ride's photo booth: up to two photo frames, each a wish on the rider (a
// hat, a held item, a critical emotion, or a mood at least at some stage).
// A rider leaving the ride who matches a frame walks past the booth on the
// photo exit path; walking into the booth it pays the ride's photo price,
// times photoBoothPriceMultiplier when both frames match. The frame set is
// rebuilt each time the booth is enabled. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/DI/Container.h"
#include "Game/config/BuildingContentRows.h"
#include "Game/core/faces/IPhotoBooth.h"

class Config;
namespace Engine { class SpriteRenderer; class Collider2D; }
namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::Visitors { class EmotionManager; class VisitorGeneric; }

namespace Bustlefield::ParkBuildings {

class IBuildingsManager;
class QueueProvider;

class PhotoBooth : public Engine::Behaviour, public IPhotoBooth, public Engine::DI::Injectable<PhotoBooth> {
public:
    using PhotoFrame = VModules::GameConfiguration::ConfigLoader::PhotoFrame;
    // How a frame lights up after a photo.
    enum class Highlight : int32_t { None = 0, OneMatch = 1, TwoMatches = 2 };

    // ---- set on the object ----
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_frames;  // the frame pictures; each one's parent is the frame
    Engine::Ref<Engine::GameObject> m_signboard;                // shown when the ride has frames configured
    Engine::Ref<Engine::GameObject> m_boothVisual;              // the booth itself, shown while the photo price is above 0
    Engine::Ref<Engine::GameObject> m_photoBoothAnimation;      // the flash, shown while it plays
    std::vector<Engine::Ref<Engine::GameObject>> m_framesAnimations;  // one highlight per frame
    float m_oneMatchClipLength = 1.0f;  // seconds of the one-match highlight
    std::string m_buildingId;           // the ride's id; the ride's building above when empty

    void Construct(Config* config, IBuildingsManager* buildingsManager, Progress::IPlayerService* playerService,
                   Visitors::EmotionManager* emotionManager);

    // ---- IPhotoBooth ----
    bool ShouldVisitorGotoPhotoBooth(Visitors::VisitorGeneric* visitor) override;
    void PhotoBoothAddVisitor(Visitors::VisitorGeneric* visitor) override;
    void SetAnalyticsBuildingId(const std::string& id) override { m_analyticsBuildingId = id; }

    // Rebuilds the active frames from the ride's row (the enable step; public for tests).
    void SetupFrames();
    // The visitor walked into the booth: pays when it was sent here. Returns the price paid (0: not counted).
    int64_t TakePhoto(Visitors::VisitorGeneric* visitor);
    void ResetPhotoBoothAnimations();
    // The ride shows the booth (its photo price is above 0).
    void OnSetVisible() override;
    Engine::Vector3 GetPhotoBoothPosition() const;

    bool CheckPhotoFrame(const PhotoFrame& frame, Visitors::VisitorGeneric* visitor) const;
    int MatchCount(Visitors::VisitorGeneric* visitor) const;
    // The photo price for a pay multiplier: floor(multiplier × price × (both ? settings multiplier : 1)).
    static int64_t PhotoPrice(float payPriceMultiplier, int64_t photoBoothPrice, bool both, int32_t bothMultiplier);

    const std::vector<PhotoFrame>& ActiveFrames() const { return m_photoFrames; }
    size_t ExpectedVisitors() const { return m_visitors.size(); }
    Highlight FrameHighlight(size_t frame) const { return frame < m_highlights.size() ? m_highlights[frame] : Highlight::None; }
    bool FlashShown() const { return m_flashOn; }
    int PhotosTaken() const { return m_photosTaken; }
    int VisitorsOffered() const { return m_visitorsOffered; }
    const std::string& AnalyticsBuildingId() const { return m_analyticsBuildingId; }
    int64_t PhotoBoothPrice() const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    QueueProvider* Provider();
    const std::string& RideId();
    // The ride's id in the analytics record's per-ride photo-booth counts.
    const std::string& AnalyticsRideId();
    void ShowVisible(bool visible);

    Config* m_config = nullptr;
    IBuildingsManager* m_buildingsManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Visitors::EmotionManager* m_emotionManager = nullptr;
    QueueProvider* m_queueProvider = nullptr;
    std::string m_analyticsBuildingId;
    std::vector<Engine::Ref<Visitors::VisitorGeneric>> m_visitors;
    std::vector<PhotoFrame> m_photoFrames;
    std::vector<Highlight> m_highlights;
    bool m_wasOneItem = false;
    bool m_flashOn = false;
    float m_resetTimer = -1;
    bool m_visible = false;
    bool m_started = false;
    int m_photosTaken = 0;
    int m_visitorsOffered = 0;
    int m_visitorsMatching = 0;
};

}  // namespace Bustlefield::ParkBuildings
