#pragma once
// Placing an unlocked mascot in the current park from the collection: the
// collection's place button and the self-playing player start it here. The
// mascot's decoration copy then follows the finger like any freely placed
// object, and its placement confirmation puts it down for free (which raises
// `MascotPlaced`, heard by the mascot itself and the park's moods).
//
// Query: Unavailable without the player's data or the configuration, for an
// id that is no mascot (an old save's id is read as the catalogue's, see
// `Game/types/MascotIds.h`), for a mascot without a decoration, and for one
// still locked (level 0); AlreadyDone when its decoration already stands in
// the park; otherwise free.
//
// Execute: raises `PreviewMascot` with the mascot's row, which starts the
// placement; nothing is paid and nothing is saved until the placement is
// confirmed.
#include <string>

#include "Game/actions/ActionContext.h"
#include "Game/core/faces/IPlayerAction.h"

namespace VModules::GameConfiguration::ConfigLoader { class Mascots; }

namespace Bustlefield::Actions {

class PlaceMascot : public IPlayerAction {
public:
    PlaceMascot(ActionContext ctx, std::string mascotId);

    std::string Describe() const override;
    ActionQuery Query() const override;
    ActionResult Execute() override;

    // The catalogue's id of the mascot (an old id already mapped).
    const std::string& MascotId() const { return m_mascotId; }

private:
    const VModules::GameConfiguration::ConfigLoader::Mascots* Row() const;

    ActionContext m_ctx;
    std::string m_mascotId;
};

}  // namespace Bustlefield::Actions
