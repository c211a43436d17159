// The expansion objects as the level files name them (Data/Scenes/README.md).
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ExpansionKinds.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/UnlockableBuildings.h"
#include "Game/parks/ParkLayout.h"
#include "Game/types/TextColours.h"

namespace Bustlefield::ParksSystem {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

// Each Register call ties the name a level file uses for a component to its type, and each chained
// setter copies one named field into a public member. The setters only store what they are given;
// no component here is started or checked against another. The quoted names are the contract with
// the level files, so renaming one here breaks the files that use it, while renaming a member does
// not.
void RegisterExpansionKinds() {
    // Fields that need a component go through Need with the type wanted, while featureBadge and
    // worldAnchor keep the object itself. The second argument of Colour and Bool is the default
    // value: white for an affordable price, the shared unaffordable colour for the other, and
    // duplicates not skipped.
    Register<AreaExpandButton>("AreaExpandButton")
        .Ref("button", [](AreaExpandButton& b, GameObject* go) { b.m_button = Need<Engine::UI::Button>(go, "Button"); })
        .Ref("priceText", [](AreaExpandButton& b, GameObject* go) { b.m_priceText = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("currencyIcon", [](AreaExpandButton& b, GameObject* go) { b.m_currencyIcon = Need<Engine::UI::Image>(go, "Image"); })
        .Colour("sufficientColor", Engine::Color(1, 1, 1, 1), [](AreaExpandButton& b, Engine::Color c) { b.m_sufficientColor = c; })
        .Colour("notSufficientColor", TextColours::kUnaffordable,
                [](AreaExpandButton& b, Engine::Color c) { b.m_notSufficientColor = c; })
        .Bool("skipDuplicates", false, [](AreaExpandButton& b, bool v) { b.m_skipDuplicates = v; })
        .Ref("featureBadge", [](AreaExpandButton& b, GameObject* go) { b.m_featureBadge = go; })
        .Ref("featureImage", [](AreaExpandButton& b, GameObject* go) { b.m_featureImage = Need<Engine::UI::Image>(go, "Image"); })
        .Ref("worldAnchor", [](AreaExpandButton& b, GameObject* go) { b.m_worldAnchor = go; });
    // The null test comes first, so an empty reference gives a null button without asking Need for
    // one. The three gate setters capture this lambda by value, so they keep no reference to a
    // local of this function.
    auto button = [](GameObject* go) { return go ? Need<AreaExpandButton>(go, "AreaExpandButton") : nullptr; };
    // Some field names differ from the members they fill: canvas goes to m_canvasGo, and
    // catPosLeft to m_catPos_left.
    Register<ExitGate>("ExitGate")
        .Ref("levelChunk", [](ExitGate& g, GameObject* go) { g.m_levelChunk = Need<LevelChunk>(go, "LevelChunk"); })
        .Ref("exitGroup", [](ExitGate& g, GameObject* go) { g.m_exitGroup = go; })
        .Ref("exitVisuals", [](ExitGate& g, GameObject* go) { g.m_exitVisuals = go; })
        .Ref("canvas", [](ExitGate& g, GameObject* go) { g.m_canvasGo = go; })
        .Ref("expandButtonTop", [button](ExitGate& g, GameObject* go) { g.m_expandButtonTop = button(go); })
        .Ref("expandButtonLeft", [button](ExitGate& g, GameObject* go) { g.m_expandButtonLeft = button(go); })
        .Ref("expandButtonRight", [button](ExitGate& g, GameObject* go) { g.m_expandButtonRight = button(go); })
        .Ref("catPosLeft", [](ExitGate& g, GameObject* go) { g.m_catPos_left = go; })
        .Ref("catPosRight", [](ExitGate& g, GameObject* go) { g.m_catPos_right = go; })
        .Text("catTemplate", "", [](ExitGate& g, const std::string& v) { g.m_catTemplate = v; });
    // starAnimationParent is stored as a transform. When it is null, ShowStarLabel falls back to
    // the parent of the plate.
    Register<ParkExpansionUIPlate>("ParkExpansionUIPlate")
        .Ref("confirmButton", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_confirmButton = Need<Engine::UI::Button>(go, "Button"); })
        .Ref("cancelButton", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_cancelButton = Need<Engine::UI::Button>(go, "Button"); })
        .Ref("priceText", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_priceText = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("currencyIcon", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_currencyIcon = Need<Engine::UI::Image>(go, "Image"); })
        .Ref("titleText", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_titleText = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("confirmLabel", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_confirmLabel = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("cancelLabel", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_cancelLabel = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("starAnimationParent", [](ParkExpansionUIPlate& p, GameObject* go) { p.m_starAnimationParent = go ? go->transform() : nullptr; });
    // Without this link the panel's Awake and OnPreview skip the plate, so a preview would open
    // with no price and no confirm button.
    Register<ExpansionMenuPanel>("ExpansionMenuPanel").Ref("plate", [](ExpansionMenuPanel& m, GameObject* go) {
        m.m_plate = Need<ParkExpansionUIPlate>(go, "ParkExpansionUIPlate");
    });
    // It takes no fields, because it finds its ParkLayout with GetComponent and therefore has to
    // sit on the same object as the layout.
    Register<ExpansionPreviewDriver>("ExpansionPreviewDriver");
    Register<PreviewBuildingUI>("PreviewBuildingUI")
        .Text("buildingId", "", [](PreviewBuildingUI& l, const std::string& v) { l.buildingId = v; })
        .Ref("buildingTitle", [](PreviewBuildingUI& l, GameObject* go) { l.buildingTitle = Need<Engine::UI::Text>(go, "Text"); })
        .Ref("unlockTitle", [](PreviewBuildingUI& l, GameObject* go) { l.unlockTitle = Need<Engine::UI::Text>(go, "Text"); });
    // The unlockables are copied as plain objects, while the previews are narrowed to their
    // PreviewBuildingUI components.
    Register<ParkExpansionUnlockableHandler>("ParkExpansionUnlockableHandler")
        .RefList("unlockables", [](ParkExpansionUnlockableHandler& h, const std::vector<GameObject*>& v) { h.m_listUnlockable = v; })
        .RefList("previews", [](ParkExpansionUnlockableHandler& h, const std::vector<GameObject*>& v) {
            // Emptied first, so that setting the field again replaces the list instead of adding
            // to it.
            h.m_listPreview.clear();
            // Objects that yield no PreviewBuildingUI are left out, so the list holds no null but
            // may be shorter than the one in the file: three objects with one lacking the
            // component give two entries, and positions no longer match.
            for (auto* go : v)
                if (auto* l = Need<PreviewBuildingUI>(go, "PreviewBuildingUI")) h.m_listPreview.push_back(l);
        })
        .Text("parkId", "", [](ParkExpansionUnlockableHandler& h, const std::string& v) { h.parkId = v; });
}

}  // namespace Bustlefield::ParksSystem
