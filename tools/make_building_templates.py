#!/usr/bin/env python3
"""Writes the object templates of the configured buildings.

Every building of Data/Configs/ConfigDataNew.json gets its template at the
address its row names (`template`, e.g. Templates/prefab_ride_carousel.json):
a root with the `Building` component (its id and aura kind), a trigger
circle, the picture of the template's own address (Data/Pictures/Glyphs.json
maps it) sized by category, and an aura child (`EffectAura`) with its
influence-area picture. Buildings placed off slots also get the
`DecorationPlacement` step. Every entry of the attractions list
(Data/Configs/Lists/BuildingsList.json) gets its side variant at its asset
address (Prefabs/Buildings/<id>_left|right): an instance of the building's
template, mirrored on the left side. The list itself gains an entry per side
for every attraction it lacks. Every building placed freely gets the copy the
player places at Prefabs/Decorations/<template> (its template with a
`DraggableDecoration` and a `PositionSaver`), listed in
Data/Configs/Lists/DecorationsList.json; the barrier (deco_fence) and the fan
carry their posts, wall and blowing box in their own template. The main park's placed rides carry the ride
cycle (`Attraction`, in place of `Building`, with their rider figures) tagged
"Attraction" on layer 21; a queued ride carries it on its `Ride` child.

    tools/make_building_templates.py [--data DIR]

Running it again gives the same files.
"""
import argparse
import json
import os

# Building categories and the kinds the aura reports (Game/types).
ATTRACTION, SERVICES, DECORATION = 1, 2, 3
AURA_BY_TYPE = {6: "Food", 15: "PicnicTable", 20: "Toilet", 12: "Well", 7: "Tree", 14: "PiggyBank", 21: "BigShow",
                18: "GenericAttraction", 16: "GenericAttraction", 19: "GenericAttraction", 10: "GenericAttraction"}
# Service buildings with behaviour of their own: the component kind of the root, by type.
SERVICE_KIND_BY_TYPE = {16: "BenchVariableTime", 20: "Toilet", 12: "WishingWell", 6: "FoodStand", 15: "PicnicTable", 7: "Tree",
                        14: "PiggyBank"}
# The seats of a picnic table: as many as its seat upgrades can reach, round the table.
PICNIC_SEATS = [[-0.75, 0.45], [0.75, 0.45], [-0.75, -0.45], [0.75, -0.45], [0, 0.8], [0, -0.8]]
TOILET_STALLS = 3
# The spooky park's toilet plays its disco lights while anyone uses it.
MUSICAL_TOILET_IDS = {"spooky_service_toilet"}
# The spooky park's grave is a graveyard: an aura of its own, a gate that remembers the last
# ordinary visitor walking in (the graveyard tutorial points at it) and a probe that logs the
# building auras its light reaches.
GRAVEYARD_IDS = {"spooky_deco_grave"}
# Hot tubs share the bench's type (a seat building resting visitors) and take their own kind by id.
HOT_TUB_IDS = {"service_hot_tub"}
HOT_TUB_SEATS = [[-0.55, 0.35], [0.55, 0.35], [-0.55, -0.35], [0.55, -0.35]]
BATHER_SPRITE = "Glyphs/1F60C"  # a relieved face in the water
STOCK_BOXES = 4
FOOD_BY_ID = {"food_popcorn": "Popcorn", "food_burger": "Burger", "food_icecream": "IceCream",
              "space_food_cupcakes": "Cupcakes", "space_food_stand": "GlowPotion", "spooky_food_pumpkin": "HotCoco",
              "winter_food_cocoa": "HotCoco"}


def marker(name, position, scale, color, active=True):
    return {"name": name, "active": active, "position": position, "scale": scale,
            "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": color, "order": 8}]}


def add_service_parts(row, root):
    """The kind and the scene parts of a bench, toilet, well, stand, picnic table or tree."""
    kind = "HotTub" if row["id"] in HOT_TUB_IDS else SERVICE_KIND_BY_TYPE.get(row["type"])
    if row["id"] in MUSICAL_TOILET_IDS:
        kind = "MusicalToilet"
    if row["id"] in GRAVEYARD_IDS:
        kind = "Graveyard"
    if not kind:
        return
    building = root["components"][0]
    building["kind"] = kind
    if kind == "BenchVariableTime":
        building["seatsPerLevel"] = "Seats"
        root["children"].append({"name": "Seats", "template": "BuildingVisuals/BenchSeats"})
    elif kind == "HotTub":
        # One seat per seat its upgrades can reach; the bather picture shows while someone soaks there.
        building["seats"] = ["Seats/Seat %d" % i for i in range(len(HOT_TUB_SEATS))]
        building["visitorsInSeats"] = ["Seats/Seat %d/Bather" % i for i in range(len(HOT_TUB_SEATS))]
        building["ambientSound"] = "Ambient"
        root["children"] += [
            {"name": "Seats", "children": [
                {"name": "Seat %d" % i, "position": p, "children": [
                    {"name": "Bather", "active": False, "scale": 0.45,
                     "components": [{"kind": "SpriteRenderer", "sprite": BATHER_SPRITE, "order": 9}]}]}
                for i, p in enumerate(HOT_TUB_SEATS)]},
            {"name": "Ambient", "active": False,
             "components": [{"kind": "ServiceAmbientSound", "soundId": "AmbientHotTub"}]}]
    elif kind == "Graveyard":
        root["children"] += [
            {"name": "Gate", "position": [0, -0.6],
             "components": [{"kind": "BoxCollider2D", "isTrigger": True, "size": [1.2, 0.4]},
                            {"kind": "GraveyardTriggerCollider"}]},
            {"name": "LightProbe",
             "components": [{"kind": "CircleCollider2D", "isTrigger": True, "radius": 0.3},
                            {"kind": "LightpostAuraTrri"}]}]
    elif kind in ("Toilet", "MusicalToilet"):
        if kind == "MusicalToilet":
            building["lightsAnimation"] = "Disco"
            root["children"].append({"name": "Disco", "active": False, "position": [0, 1.7], "scale": 0.5,
                                     "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1FAA9", "order": 9}]})
        building["maxUsers"] = TOILET_STALLS
        building["occupationIndicators"] = ["Lights/Stall %d" % i for i in range(TOILET_STALLS)]
        root["children"].append({"name": "Lights", "position": [0, 1.3], "children": [
            {"name": "Stall %d" % i, "position": [0.35 * (i - 1), 0], "scale": 0.2,
             "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "order": 7}]}
            for i in range(TOILET_STALLS)]})
    elif kind == "FoodStand":
        building.update({"food": FOOD_BY_ID.get(row["id"], "Popcorn"), "stockIndicator": "Stock",
                         "closedState": "Closed", "boostAffected": "Boosted",
                         "boxes": ["Boxes/Box %d" % i for i in range(STOCK_BOXES)]})
        bar = {"name": "Stock", "position": [-0.6, -1.3],
               "components": [{"kind": "StockIndicator", "backgroundBar": "Stock/Background", "progressBar": "Stock/Bar",
                               "progress": [1, 0.15, 1]}],
               "children": [{"name": "Background", "scale": [1.2, 0.15, 1], "position": [0.6, 0],
                             "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "order": 7}]},
                            {"name": "Bar", "scale": [1, 0.15, 1],
                             "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "order": 8}]}]}
        root["children"] += [bar, marker("Closed", [0, 0.2], 0.6, [0.3, 0.3, 0.3, 0.8], False),
                             marker("Boosted", [0.9, 1.1], 0.25, [0.4, 0.7, 1, 1], False),
                             {"name": "Boxes", "position": [-0.45, -0.9], "children": [
                                 marker("Box %d" % i, [0.3 * i, 0], 0.2, [0.8, 0.6, 0.3, 1]) for i in range(STOCK_BOXES)]}]
    elif kind == "PicnicTable":
        building["seats"] = ["Seats/Seat %d" % i for i in range(len(PICNIC_SEATS))]
        root["children"].append({"name": "Seats", "children": [
            {"name": "Seat %d" % i, "position": p} for i, p in enumerate(PICNIC_SEATS)]})
    elif kind == "PiggyBank":
        # The jar's looks: a gem badge while it holds gems, a full badge at its maximum, one tint per tier,
        # the coin slot (hidden when full), the face of its emotion, its animator on the picture (the
        # states' clips are Data/Clips/Pig*), the effect of a new tier, and a canvas for its content and
        # tier labels over the label point.
        building.update({"gemImpactPoint": ".", "collectVisual": "Collect", "maxLimitVisual": "Full",
                         "visualTiers": ["Tiers/Saved", "Tiers/BreakIt", "Tiers/Full"],
                         "postVisual": "Post", "emotionSprite": "Emotion", "animator": "Sprite",
                         "particleEvolve": "Prefabs/Effects/PiggyBankTierUp", "canvas": "Canvas",
                         "labelPoint": "LabelPoint"})
        for child in root["children"]:
            if child["name"] == "Sprite":
                child["components"].append({"kind": "Animator"})
        root["children"] += [
            {"name": "Post", "position": [0, 0.95], "scale": [0.45, 0.08, 1],
             "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": [0.35, 0.25, 0.1, 1], "order": 9}]},
            {"name": "Emotion", "position": [-1.45, 0.4], "scale": 0.7,
             "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F606", "order": 10}]},
            {"name": "LabelPoint", "position": [0, 2.4]},
            {"name": "Canvas", "components": [
                {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"kind": "Canvas", "sortingOrder": 19}]},
            {"name": "Collect", "active": False, "position": [0, 1.2], "scale": 0.5,
             "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F48E@64", "order": 9}]},
            {"name": "Full", "active": False, "position": [0.8, 1.2], "scale": 0.4,
             "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": [1, 0.3, 0.3, 1], "order": 9}]},
            {"name": "Tiers", "position": [0, -1.0], "children": [
                {"name": name, "active": i == 0, "scale": 0.3,
                 "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": color, "order": 8}]}
                for i, (name, color) in enumerate([("Saved", [0.6, 0.8, 1, 1]), ("BreakIt", [1, 0.85, 0.2, 1]),
                                                    ("Full", [1, 0.3, 0.3, 1])])]}]
    elif kind == "WishingWell":
        # The collect button over the well (a tap collects the pile), the park coin's picture on it,
        # the point the collect effect plays at, and the upgrade hint with its arrow.
        building.update({"collectVisuals": "Collect", "collectButton": "Collect", "currencyItem": "Collect/Coin",
                         "coinImpactPoint": ".", "currencyVFXParent": "CollectEffect",
                         "upgradeArrowContainer": "Upgrade", "upgradeArrow": "Upgrade/Arrow"})
        root["children"] += [
            {"name": "Collect", "active": False, "position": [0, 1.2],
             "components": [{"kind": "WishingWellCollectButton", "tapRadius": 0.6}],
             "children": [
                 {"name": "Plate", "scale": 0.8,
                  "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                  "color": [1, 0.85, 0.2, 1], "order": 8}]},
                 {"name": "Coin", "scale": 0.5,
                  "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1FA99", "order": 9}]}]},
            {"name": "CollectEffect", "position": [0, 1.2]},
            {"name": "Upgrade", "active": False, "position": [0.9, 1.2], "children": [
                {"name": "Arrow", "active": False, "scale": 0.5,
                 "components": [{"kind": "SpriteRenderer", "sprite": "Park/UpgradeBadge", "order": 30}]}]}]


# World units of the picture: rides fill their 3-unit slot, stands and decorations are smaller.
SIZE_BY_CATEGORY = {ATTRACTION: 3.0, SERVICES: 2.2, DECORATION: 1.4, 0: 2.6}
# Physics layers: 16 holds the rides tapped by ray, 14 the draggable objects (an obstacle to walkers).
# A ride that runs its own cycle stands on 21, where the park's ride tap looks before the free
# slots of layer 9, so the press goes to the ride and not to the slot under it.
LAYER_BY_CATEGORY = {ATTRACTION: 16}
DRAGGABLE_LAYER = 14
RIDE_LAYER = 21
RIDE_TAG = "Attraction"
# The rider figures of a ride with its own cycle: one per seat its seat upgrades can reach,
# on a ring over the ride (hidden until someone boards).
RIDER_FIGURES = 12
RIDER_RING = 0.9
RIDER_SPRITE = "Glyphs/1F604"
# The main park's placed rides run the cycle; a ride without a queue stays idle but answers taps.
CYCLING_RIDES = {"ride_carousel", "ride_teacups", "ride_bumpers", "serpent", "tower", "panda_slide", "volcano",
                 "spooky_ghost_train", "spooky_skull_ride", "spooky_frankenstein", "space_rocket_ride", "space_saturn"}
# The parts a ride moves while it serves (Data/Templates/Rides) and the looks it switches by
# evolution, as instances under the ride's object: the ride enables every mover among its
# children for its service and hands them its laps and speed.
MOVING_PARTS = {
    "ride_carousel": [{"name": "Spinner", "template": "Rides/CarouselSpinner"},
                      # Its looks ask the ride (the "Ride" object above them) for its evolution.
                      {"name": "Evolution", "template": "BuildingVisuals/CarouselEvolution", "position": [0, -1.2],
                       "overrides": [{"path": "", "kind": "EvolutionVisuals", "fields": {"building": "Ride"}}]}],
    "serpent": [{"name": "Coaster", "template": "Rides/CoasterTrack"}],
    "tower": [{"name": "Wheel", "template": "Rides/FerrisWheel"}],
    "panda_slide": [{"name": "Boat", "template": "Rides/SwingBoat", "position": [-1.5, -0.8]}],
    # The special parks' rides and the volcano borrow the main park's movers under looks of their own.
    "spooky_ghost_train": [{"name": "Coaster", "template": "Rides/CoasterTrack", "overrides": [
        {"path": "Train/Front Wagon", "kind": "SpriteRenderer", "fields": {"sprite": "Glyphs/1F47B@64"}},
        {"path": "Train/Back Wagon", "kind": "SpriteRenderer", "fields": {"sprite": "Glyphs/1F47B@64"}}]}],
    "spooky_skull_ride": [{"name": "Boat", "template": "Rides/SwingBoat", "position": [-1.5, -0.8], "overrides": [
        {"path": "Hull", "kind": "SpriteRenderer", "fields": {"sprite": "Glyphs/1F480@64"}}]}],
    "spooky_frankenstein": [{"name": "Spinner", "template": "Rides/CarouselSpinner", "overrides": [
        {"path": "", "kind": "SpriteRenderer", "fields": {"color": [0.55, 0.9, 0.45, 1]}}]}],
    "space_rocket_ride": [{"name": "Spinner", "template": "Rides/CarouselSpinner", "overrides": [
        {"path": "", "kind": "SpriteRenderer", "fields": {"color": [0.6, 0.7, 1, 1]}}] + [
        {"path": "Horses/Horse %d" % i, "kind": "SpriteRenderer", "fields": {"sprite": "Glyphs/1F680@32"}}
        for i in range(1, 7)]}],
    "space_saturn": [{"name": "Wheel", "template": "Rides/FerrisWheel", "overrides": [
        {"path": "", "kind": "SpriteRenderer", "fields": {"sprite": "Glyphs/1FA90@64"}}]}],
    # The volcano's wheel turns through the smoke; its flames burst while the ride serves.
    "volcano": [{"name": "Wheel", "template": "Rides/FerrisWheel", "overrides": [
        {"path": "", "kind": "SpriteRenderer", "fields": {"color": [1, 0.6, 0.45, 1]}}]},
                {"name": "Flames", "template": "Rides/BullFire", "position": [0, 1.2], "scale": 2.0,
                 "overrides": [{"path": "", "kind": "BullFireAnimation", "fields": {"animationId": "volcano"}}]}],
}
# Rides whose own clip player runs a clip while they serve (and another while they wait): its
# clips and the children of the ride the clips move.
RIDE_CLIPS = {"volcano": {"with": "Clips/VolcanoEruption", "without": "Clips/VolcanoSmoulder", "children": [
    {"name": "Smoke", "position": [0, 1.6], "scale": 0.6,
     "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F4A8@64", "color": [0.5, 0.5, 0.5, 0.8], "order": 11}]}]}}
# Rides that stand with their queue, exit zone and hub (Game/buildings/queues). The layout is
# the left-side one: the ride's slot has the park's vertical road 3.5 units to its right; the
# right-side variant mirrors it. The queue starts on the road above the ride's middle (its
# trigger catches the walkers there, past the auras of the rides below) and wraps round the
# ride; the exit path leads back onto the road.
# Rides with idle lights over them: the clip their `IdleLights` loop while open.
IDLE_LIGHTS = {"ride_teacups": "Clips/TeacupsIdle"}
QUEUED_RIDES = {"ride_carousel", "ride_teacups", "ride_bumpers", "space_attack", "ride_rollercoaster", "serpent", "tower",
                "panda_slide", "volcano", "spooky_ghost_train", "spooky_skull_ride", "spooky_frankenstein", "space_rocket_ride",
                "space_saturn", "winter_sleigh_ride"}
QUEUE_POINTS = [[3.5, 1.9], [-2.6, 1.9], [-2.6, -2.0]]
QUEUE_TRIGGER = {"offset": [2.9, 1.9], "size": [0.8, 1.2]}
EXIT_POINTS = [[1.6, -0.9], [4.0, -0.9]]
QUEUE_STEP = 0.6
# Rides with a photo booth past a second exit: riders matching a photo frame leave on the
# photo exit path, whose end (on the road) is the booth's trigger; the booth shows its two
# frames over it.
PHOTO_BOOTH_RIDES = {"ride_teacups"}
PHOTO_EXIT_POINTS = [[1.0, -2.5], [4.0, -2.5]]
PHOTO_TRIGGER = {"offset": [4.0, -2.5], "size": [1.0, 1.0]}
PHOTO_FRAMES = 2
SIGNS = ["FullQueue=Glyphs/26D4", "NoFood=Glyphs/1F6AB"]  # a no-entry sign, a prohibited sign
BOOST_MARKER_SPRITE = "Glyphs/23EB"  # a double up-arrow
TV_SPRITE = "Glyphs/1F4FA"  # a television
BOOTH_SPRITE = "Glyphs/1F3AB"  # a ticket
BOOTH_3D_SPRITE = "Glyphs/1F97D"  # goggles
# Rides whose ticket booth stands at the queue's mouth (the special parks' rides and the volcano).
TICKET_BOOTH_RIDES = {"volcano", "spooky_ghost_train", "spooky_skull_ride", "spooky_frankenstein", "space_rocket_ride",
                      "space_saturn", "winter_sleigh_ride"}


# Rides whose carts share one track (Game/buildings/multicart): carts, seats per cart, and
# whether each cart carries a cannon that fires at the ride's scenery targets.
MULTICART_RIDES = {"space_attack": {"carts": 3, "seats": 4, "cannons": True},
                   "ride_rollercoaster": {"carts": 3, "seats": 4, "cannons": False},
                   "winter_sleigh_ride": {"carts": 3, "seats": 4, "cannons": False, "cart": "Glyphs/1F6F7"}}
CART_SPRITE = "Glyphs/1F6F8"
MULTICART_START_SIGNAL = [-2.0, -0.5]
# Rides whose riders put on a VR helmet as they board (shown on their seat's figure).
VR_RIDES = {"space_attack"}
# The track: a closed loop round the ride, run from its first point. The station and the
# queue slots behind it lie on the bottom edge; the cart's run ends at the state mark just
# behind the last slot, past the blocker on the far bend.
MULTICART_TRACK = [[-2.0, -1.2], [2.0, -1.2], [2.4, 0], [2.0, 1.3], [-2.0, 1.3], [-2.4, 0]]
MULTICART_CART_X = [0.9, 0.0, -0.9]  # the station first, then the slots behind it
MULTICART_END_MARK = 0.02            # path fraction of the state mark
SEAT_ANCHORS = {"topLeft": [-0.18, 0.14], "topRight": [0.18, 0.14], "bottomLeft": [-0.18, -0.06],
                "bottomRight": [0.18, -0.06], "topCentre": [0, 0.14], "centre": [0, 0.04],
                "leftCentre": [-0.18, 0.04], "rightCentre": [0.18, 0.04]}
SPACE_TARGETS = [[-1.2, 2.6], [0.4, 3.0], [1.8, 2.4]]
SPACE_BULLETS = 3


def multicart_parts(row, building, at):
    """The carts, track, zones and (for the space ride) cannons of a multi-cart ride."""
    layout = MULTICART_RIDES[row["id"]]
    ride = building["components"][0]
    ride["kind"] = "MultiCartAttraction"
    carts, figures, children = [], [], []
    for c in range(layout["carts"]):
        cart = "Track/Cart %d" % c
        seats = []
        for s in range(layout["seats"]):
            seats.append({"name": "Seat %d" % s, "components": [
                {"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": [0.5, 0.6, 0.9, 1], "order": 21}],
                "scale": 0.16, "children": [{"name": "Rider", "active": False, "scale": 2.2, "components": [
                    {"kind": "SpriteRenderer", "sprite": RIDER_SPRITE, "order": 22}]}]})
            figures.append(at("%s/Seat %d/Rider" % (cart, s)))
        components = [
            {"kind": "SpriteRenderer", "sprite": layout.get("cart", CART_SPRITE), "order": 20},
            {"kind": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0},
            {"kind": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.3]},
            dict({"kind": "MultiCartTrain", "path": at("Track/Path"), "buildingId": row["id"],
                  "seatVisuals": [at("%s/Seat %d" % (cart, s)) for s in range(layout["seats"])],
                  "pathTriggers": [at("Track/End")]}, **SEAT_ANCHORS)]
        cart_children = seats
        if layout["cannons"]:
            components[-1]["additionalBehaviours"] = [at(cart)]
            components.append({"kind": "SpaceAttackWagon", "cannon": at(cart + "/Cannon"),
                               "cannonPoint": at(cart + "/Cannon/Muzzle"), "shooting": at("Shooting"),
                               "shootVFX": at(cart + "/Cannon/Muzzle/SpaceAttackMuzzle")})
            cart_children = seats + [{"name": "Cannon", "position": [0, 0.25], "components": [
                {"kind": "SpriteRenderer", "sprite": "Glyphs/1F52B@32", "order": 23}], "scale": 0.35,
                "children": [{"name": "Muzzle", "position": [0.5, 0], "children": [{"name": "SpaceAttackMuzzle"}]}]}]
        carts.append({"name": "Cart %d" % c, "position": [MULTICART_CART_X[c], MULTICART_TRACK[0][1]], "scale": 0.8,
                      "components": components, "children": cart_children})
        ride.setdefault("seats", []).append(at(cart))
    ride["figures"] = figures
    if row["id"] in VR_RIDES:
        ride["putVRHelmet"] = True
    # The station's flag pops up as each cart sets off (the ride's starting clip).
    ride["onStartAnimation"] = at("StartSignal")
    children.append({"name": "StartSignal", "position": MULTICART_START_SIGNAL,
                     "components": [{"kind": "Animation", "clip": "Rides/RideStart", "playAutomatically": False}],
                     "children": [{"name": "Flag", "active": False, "scale": 0.5,
                                   "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F3C1@64", "order": 26}]}]})
    ride["pathBlockers"] = [at("Track/Blocker")]
    extra = []
    if not layout["cannons"]:
        # The coaster's carts slow on the far bend and speed up again past it (marks on the path), take
        # the top straight a little faster (a zone), and light the station's lamp as they come home.
        for cart in carts:
            cart["components"][3]["pathTriggers"] += [at("Track/Bend Slow"), at("Track/Bend Fast")]
        extra = [
            {"name": "Bend Slow", "components": [{"kind": "MultiCartTriggerSpeed", "path": at("Track/Path"),
                                                  "pathTime": 0.3, "speedCoefficient": 0.7}]},
            {"name": "Bend Fast", "components": [{"kind": "MultiCartTriggerSpeed", "path": at("Track/Path"),
                                                  "pathTime": 0.45, "speedCoefficient": 1}]},
            {"name": "Straight", "position": [0, 1.3], "components": [
                {"kind": "BoxCollider2D", "isTrigger": True, "size": [1.0, 0.6]},
                {"kind": "MultiCartTriggerSpeedZone", "speedCoefficient": 1.2}]},
            {"name": "Straight End", "position": [-1.6, 1.3], "components": [
                {"kind": "BoxCollider2D", "isTrigger": True, "size": [0.4, 0.6]},
                {"kind": "MultiCartTriggerSpeedZone", "speedCoefficient": 1}]},
            {"name": "Home", "position": [-2.4, 0], "components": [
                {"kind": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.6]},
                {"kind": "MultiCartTriggerActionZone", "activate": [at("Track/Lamp")]}]},
            {"name": "Lamp", "active": False, "position": [-2.0, -1.7], "scale": 0.4,
             "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F4A1", "order": 24}]},
        ]
    track = {"name": "Track", "children": extra + [
        {"name": "Path", "components": [{"kind": "SplinePath", "closed": True, "smooth": True, "points": MULTICART_TRACK}]},
        {"name": "End", "components": [{"kind": "MultiCartTrainTriggerState", "path": at("Track/Path"),
                                        "pathTime": MULTICART_END_MARK, "multiCartAttraction": at(".")}]},
        {"name": "Blocker", "position": [2.4, 0], "components": [
            {"kind": "BoxCollider2D", "isTrigger": True, "size": [0.6, 0.8]}, {"kind": "MultiCartBlocker"}]},
    ] + carts}
    children.append(track)
    if layout["cannons"]:
        targets = [{"name": "Target %d" % i, "position": p, "scale": 0.5,
                    "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F47E@32", "order": 24}]}
                   for i, p in enumerate(SPACE_TARGETS)]
        bullets = [{"name": "Bullet %d" % i, "active": False, "scale": 0.15,
                    "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/2B50@32", "order": 25}]}
                   for i in range(SPACE_BULLETS)]
        children.append({"name": "Shooting", "components": [
            {"kind": "SpaceAttackShooting", "targets": [at("Shooting/Targets/Target %d" % i) for i in range(len(targets))],
             "bulletHit": at("Shooting/SpaceAttackHit"), "shootingInterval": 2, "bulletSpeed": 0.08,
             "bullets": [at("Shooting/Bullets/Bullet %d" % i) for i in range(SPACE_BULLETS)],
             "turnSpeed": 180, "resetTurnSpeed": 120, "timeToAim": 0.5}],
            "children": [{"name": "Targets", "children": targets}, {"name": "Bullets", "children": bullets},
                         {"name": "SpaceAttackHit", "position": SPACE_TARGETS[1]}]})
    building["children"] += children


def mirrored(points):
    return [[-p[0]] + p[1:] for p in points]


def queue_parts(row):
    """The hub's components on the ride's root and its queue, exit and sign children."""
    components = [
        {"kind": "BuildingModule", "queueController": "Queue", "exitZone": "Exit", "noEnterSign": "NoEnterSign",
         "noEnterSprites": SIGNS, "placementPanel": "PlacementPanel", "openButton": "OpenButton",
         "reopenButton": "ReopenButton", "boostEffect": "BoostMarker", "notification": "Notification", "tv": "TV",
         # Other auras (a mascot's, a trophy's) find the ride through the marker on its collider.
         "effectAuraDetector": "Ride"},
        {"kind": "RideQueueProvider"},
    ]
    line = {"kind": "LineRenderer", "enabled": False, "useWorldSpace": False}
    # Over the ride while it is locked (tap to build), built (tap to open) and evolved (tap to reopen).
    step_signs = [{"name": name, "active": False, "position": [0, 2.2], "scale": 1.0,
                   "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/" + glyph, "order": 9}]}
                  for name, glyph in (("PlacementPanel", "1F528"), ("OpenButton", "1F381"), ("ReopenButton", "1F381"))]
    children = step_signs + [
        {"name": "Queue",
         "components": [dict(line, points=QUEUE_POINTS), {"kind": "QueuePath", "step": QUEUE_STEP},
                        {"kind": "QueueController", "queueTip": "Queue/Tip"},
                        dict({"kind": "BoxCollider2D", "isTrigger": True}, **QUEUE_TRIGGER)],
         "children": [{"name": "Tip", "active": False, "scale": 0.6,
                       "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/27A1", "order": 6}]}]},
        {"name": "Exit",
         "components": [{"kind": "ExitZone", "queue": "Exit/Path"}],
         "children": [{"name": "Path",
                       "components": [dict(line, points=EXIT_POINTS), {"kind": "QueuePath", "step": QUEUE_STEP},
                                      {"kind": "QueueController", "isAttractionQueue": False,
                                       "processOnCloseState": True, "rejectVisitors": False}]}]},
        # The upgrade notice over the ride: an arrow while an upgrade is affordable, a star while it can evolve.
        {"name": "Notification", "position": [-1.3, 1.7],
         "components": [{"kind": "BuildingUpgradeNotification", "upgradeNotification": "Notification/Upgrade",
                         "evolveNotification": "Notification/Evolve"}],
         "children": [{"name": "Upgrade", "active": False, "scale": 0.5,
                       "components": [{"kind": "SpriteRenderer", "sprite": "Park/UpgradeBadge", "order": 29}]},
                      {"name": "Evolve", "active": False, "scale": 0.6,
                       "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F31F", "order": 29}]}]},
        # Over the ride while a boost multiplies its tickets (a trophy or mascot nearby, the fireworks, a booster).
        {"name": "BoostMarker", "active": False, "position": [1.3, 1.7], "scale": 0.8,
         "components": [{"kind": "SpriteRenderer", "sprite": BOOST_MARKER_SPRITE, "order": 29}]},
        {"name": "NoEnterSign", "active": False, "position": [0, 2.0],
         "components": [{"kind": "SpriteRenderer", "sprite": SIGNS[0].split("=")[1], "order": 30}]},
        # Put up beside a long queue while waiting there angers visitors more slowly (the ride places it).
        {"name": "TV", "active": False, "scale": 0.6,
         "components": [{"kind": "SpriteRenderer", "sprite": TV_SPRITE, "order": 7}]},
    ]
    if row["id"] in TICKET_BOOTH_RIDES:
        # The ticket booth at the queue's mouth stands once the ride is built; a ride that hands out
        # VR helmets shows its goggles booth in its place.
        components[0].update({"builtVisuals": "Built", "ticketBooths": ["Built/Booth"], "ticketBooths3D": ["Built/Booth 3D"]})
        children.append({"name": "Built", "position": [2.2, 1.4], "children": [
            {"name": "Booth", "scale": 0.55, "components": [{"kind": "SpriteRenderer", "sprite": BOOTH_SPRITE, "order": 7}]},
            {"name": "Booth 3D", "active": False, "scale": 0.55,
             "components": [{"kind": "SpriteRenderer", "sprite": BOOTH_3D_SPRITE, "order": 7}]}]})
    return components, children


def photo_booth_parts():
    """The booth beside a queued ride: frames, flash, signboard and its own exit zone."""
    line = {"kind": "LineRenderer", "enabled": False, "useWorldSpace": False}
    # The booth's looks stand under the ride's middle, so both side variants share them.
    frames = [{"name": "Frame %d" % i, "position": [0.8 * i - 0.4, -1.75], "children": [
        {"name": "Picture", "scale": 0.45, "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "order": 9}]},
        marker("Highlight", [0, 0], 0.6, [1, 0.9, 0.3, 0.6], False)]} for i in range(PHOTO_FRAMES)]
    return {"name": "PhotoBooth",
            "components": [{"kind": "PhotoBooth", "frames": ["PhotoBooth/Frames/Frame %d/Picture" % i for i in range(PHOTO_FRAMES)],
                            "framesAnimations": ["PhotoBooth/Frames/Frame %d/Highlight" % i for i in range(PHOTO_FRAMES)],
                            "signboard": "PhotoBooth/Signboard", "boothVisual": "PhotoBooth/Booth",
                            "photoBoothAnimation": "PhotoBooth/Flash"},
                           dict({"kind": "BoxCollider2D", "isTrigger": True}, **PHOTO_TRIGGER)],
            "children": [
                {"name": "Booth", "active": False, "position": [0, -2.5], "scale": 0.9,
                 "components": [{"kind": "SpriteRenderer", "sprite": "prefab_service_photobooth", "order": 6}]},
                marker("Signboard", [0, -1.75], [1.8, 0.6, 1], [0.25, 0.2, 0.35, 0.8], False),
                marker("Flash", [0, -2.5], 0.9, [1, 1, 1, 0.8], False),
                {"name": "Frames", "children": frames},
                {"name": "Exit",
                 "components": [{"kind": "ExitZone", "queue": "PhotoBooth/Exit/Path"}],
                 "children": [{"name": "Path",
                               "components": [dict(line, points=PHOTO_EXIT_POINTS), {"kind": "QueuePath", "step": QUEUE_STEP},
                                              {"kind": "QueueController", "isAttractionQueue": False,
                                               "processOnCloseState": True, "rejectVisitors": False}]}]}]}


def rider_figures(at):
    """The figure children of a cycling ride and the paths its component names them by."""
    import math
    children, paths = [], []
    for i in range(RIDER_FIGURES):
        angle = 2 * math.pi * i / RIDER_FIGURES
        children.append({"name": "Rider%d" % i, "active": False, "scale": 0.45,
                         "position": [round(RIDER_RING * math.cos(angle), 3), round(RIDER_RING * math.sin(angle) * 0.6, 3)],
                         "components": [{"kind": "SpriteRenderer", "sprite": RIDER_SPRITE, "order": 7}]})
        paths.append(at("Riders/Rider%d" % i))
    return {"name": "Riders", "children": children}, paths


def has_vehicles(row):
    """Whether the ride's vehicles travel a track (a coaster's train or a multi-cart ride's carts)."""
    return row["id"] in MULTICART_RIDES or any(part.get("template") == "Rides/CoasterTrack"
                                               for part in MOVING_PARTS.get(row["id"], []))


def aura_of(row):
    if row["category"] == ATTRACTION:
        return "Attraction"
    return AURA_BY_TYPE.get(row["type"], "Undefined")


ENTRANCE_TYPE = 5
# The entrance's bus parks beside it (on the arrival road of a level that puts the entrance left
# of it) and its ticket trigger is a box a level moves onto its gate with an offset override.
BUS_POSITION = [2.8, 0]
BUS_PICTURE = "Glyphs/1F68C"


def add_entrance_parts(row, building):
    """The entrance: a ride component that drives the bus, the ticket trigger and the bus."""
    if row.get("type") != ENTRANCE_TYPE:
        return
    components = building["components"]
    entrance = components[0]
    entrance.update({"kind": "Entrance", "bus": "Bus", "notTappable": True})
    # Tapped as the rides are (it opens its upgrades): on the rides' layer, which
    # is neither draggable nor an obstacle to walkers.
    building["tag"] = "Attraction"
    building["layer"] = 21
    entrance.pop("placement", None)
    building["components"] = [c for c in components if c["kind"] != "DecorationPlacement"]
    building["components"].append({"kind": "RideQueueProvider"})
    building["children"] += [
        {"name": "Ticket", "tag": "Entrance",
         "components": [{"kind": "BoxCollider2D", "isTrigger": True, "size": [3, 1]}]},
        {"name": "Bus", "position": BUS_POSITION, "scale": 2.4,
         "components": [{"kind": "SpriteRenderer", "sprite": BUS_PICTURE, "order": 3}]},
    ]


MONEY_VAULT_TYPE = 13
# Off-slot buildings that are not moved as decorations: the entrance, the
# builders' hut, the money vault (its own draggable) and the park portal.
OWN_DRAGGABLE_TYPES = {5, 11, MONEY_VAULT_TYPE, 17}
# Barriers: two posts joined by a rope whose wall pushes visitors along it.
# Fans: a box trigger that blows visitors one way.
BARRIER_IDS = {"deco_fence"}
FAN_IDS = {"service_fan"}
# The wall and the rope's touch box sit off the placement layers (so the posts
# never collide with their own rope); the touch box on a layer the park's touch reads.
BARRIER_WALL_LAYER = 15
BARRIER_TOUCH_LAYER = 19
FAN_TRIGGER_SIZE = 6
# Clips (Data/Clips): the rope's middle glows red while it is at its longest
# (its player sits on the touch box, which follows the rope's middle); the blades turn.
BARRIER_STRAIN_CLIP = "Clips/BarrierStrain"
FAN_BLADES_CLIP = "Clips/FanBlades"
# What a copy the player places carries on top of its template (whose
# PositionSaver keeps its spot by its name): dragged and checked.
DRAGGABLE = {"kind": "DraggableDecoration", "selectable": True}
DECORATION_VARIANTS = "Prefabs/Decorations/"


def placed_freely(row):
    return row["category"] != ATTRACTION and row.get("type") not in OWN_DRAGGABLE_TYPES


def decoration_variant(row):
    """The copy the player places (and the park re-creates): the building's
    template with its draggable parts. A level's own buildings use the plain
    template and stay where the level puts them."""
    root = {"name": row["template"], "template": row["template"]}
    if row["id"] not in BARRIER_IDS and row["id"] not in FAN_IDS:
        root["components"] = [dict(DRAGGABLE)]
    if row.get("modules"):
        # The badge of an affordable upgrade, over the building.
        root["children"] = [{"name": "Notification", "position": [0, 1.6],
                             "components": [{"kind": "DecorationNotification", "notification": "Notification/Badge"}],
                             "children": [{"name": "Badge", "active": False, "scale": 0.5,
                                           "components": [{"kind": "SpriteRenderer", "sprite": "Park/UpgradeBadge",
                                                           "order": 30}]}]}]
    return {"format": 1,
            "comment": "Generated by tools/make_building_templates.py: the copy of a freely placed building.",
            "root": root}


def post(name, x):
    return {"name": name, "layer": DRAGGABLE_LAYER, "position": [x, 0],
            "components": [{"kind": "CircleCollider2D", "isTrigger": True, "radius": 0.4},
                           {"kind": "DraggableDecoration", "selectable": True},
                           {"kind": "PositionSaver"}],
            "children": [{"name": "Sprite", "scale": 0.8,
                          "components": [{"kind": "SpriteRenderer", "sprite": "Park/BarrierPost", "order": 6}]},
                         {"name": "BadPlacement", "active": False, "scale": 1.2,
                          "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                          "color": [1, 0.2, 0.2, 0.5], "order": 7}]}]}


def add_barrier_parts(row, root):
    """The barrier's posts, rope, wall and touch box."""
    components = root["components"]
    building = components[0]
    building["kind"] = "Barrier"
    del building["collider"]
    building.update({"firstPart": "Post A", "secondPart": "Post B", "attachmentPoints": ["Post A", "Post B"],
                     "lineRenderer": "Rope", "barrierCollider": "Wall", "touchZone": "TouchZone",
                     "animation": "TouchZone"})
    # The root's own circle would stand between the posts: the wall is the barrier's shape.
    root["components"] = [c for c in components if c["kind"] != "CircleCollider2D"]
    for c in root["components"]:
        if c["kind"] == "DraggableDecoration":
            c.update({"collider": "Wall", "subDecorations": ["Post A", "Post B"]})
        elif c["kind"] == "PositionSaver":
            c["subPositionSavers"] = ["Post A", "Post B"]
    root["components"].append({"kind": "SubDecorations", "shouldInit": True, "decorId": row["id"],
                               "subDecorations": ["Post A", "Post B"]})
    root["children"] = [c for c in root["children"] if c["name"] != "Sprite"]
    root["children"] += [
        post("Post A", -2), post("Post B", 2),
        {"name": "Rope", "components": [{"kind": "LineRenderer", "startWidth": 0.15, "endWidth": 0.15,
                                                   "startColor": [0.85, 0.2, 0.2, 1], "endColor": [0.85, 0.2, 0.2, 1]}]},
        {"name": "Wall", "layer": BARRIER_WALL_LAYER,
         "components": [{"kind": "BoxCollider2D", "isTrigger": True, "size": [4, 1]}]},
        {"name": "TouchZone", "layer": BARRIER_TOUCH_LAYER,
         "components": [{"kind": "BoxCollider2D", "isTrigger": True, "size": [2, 2]},
                        {"kind": "Animation", "clip": BARRIER_STRAIN_CLIP, "playAutomatically": False}],
         "children": [{"name": "Strain", "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                                         "color": [1, 0.2, 0.2, 0], "order": 7}]}]},
    ]


def add_fan_parts(row, root):
    """The fan's blowing box and its four direction pictures."""
    building = root["components"][0]
    building["kind"] = "Fan"
    sides = ("Right", "Down", "Left", "Up")
    building.update({"trigger": "Trigger", "fanSides": ["Sides/" + side for side in sides], "visualsObjects": ["Sprite"],
                     "animation": ".", "animClip": FAN_BLADES_CLIP.split("/")[-1], "animSpeed": 1})
    root["components"].append({"kind": "Animation", "clips": [FAN_BLADES_CLIP], "playAutomatically": False})
    arrows = {"Right": [0.9, 0], "Down": [0, -0.9], "Left": [-0.9, 0], "Up": [0, 0.9]}
    root["children"] += [
        {"name": "Trigger", "components": [{"kind": "BoxCollider2D", "isTrigger": True,
                                            "size": [FAN_TRIGGER_SIZE, FAN_TRIGGER_SIZE]}]},
        {"name": "Blades", "scale": 0.8,
         "components": [{"kind": "SpriteRenderer", "sprite": "Park/FanBlades", "order": 6}]},
        {"name": "Sides", "children": [
            {"name": side, "active": side == "Right", "position": arrows[side], "scale": 0.5,
             "components": [{"kind": "SpriteRenderer", "sprite": "Park/FanArrow", "order": 7}]}
            for side in sides]},
    ]
# A vault's looks by state (not bought, bought, golden): tints of its picture.
VAULT_TIERS = (("Tier None", [1, 1, 1, 0.35]), ("Tier Normal", [1, 1, 1, 1]), ("Tier Golden", [1, 0.82, 0.2, 1]))


def template_of(row):
    category = row["category"]
    size = SIZE_BY_CATEGORY.get(category, 2.6)
    queued = row["id"] in QUEUED_RIDES
    at = (lambda path: "Ride" if path == "." else "Ride/" + path) if queued else (lambda path: path)
    components = [
        {"kind": "Building", "id": row["id"], "auraType": aura_of(row), "effectAura": at("Aura"), "collider": at(".")},
        {"kind": "CircleCollider2D", "isTrigger": True, "radius": round(size / 2, 3)},
    ]
    if category != ATTRACTION:
        components[0]["placement"] = "."
        components.append({"kind": "DecorationPlacement"})
        if placed_freely(row):
            # Also on a level's own copy: one the player stored is removed again at every load.
            components.append({"kind": "PositionSaver"})
    building = {
            "name": row["template"],
            "layer": LAYER_BY_CATEGORY.get(category, DRAGGABLE_LAYER),
            "components": components,
            "children": [
                {"name": "Sprite", "scale": size,
                 "components": [{"kind": "SpriteRenderer", "sprite": row["template"], "order": 5}]},
                {"name": "Aura", "active": False,
                 "components": [{"kind": "EffectAura", "influenceArea": at("Aura/Area")},
                                {"kind": "CircleCollider2D", "isTrigger": True}],
                 "children": [{"name": "Area", "active": False,
                               "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                               "color": [1, 1, 1, 0.25], "order": -20}]}]},
            ],
    }
    if row["id"] in CYCLING_RIDES:
        # The ride runs its own cycle: its component replaces the plain building's.
        components[0]["kind"] = "Attraction"
        riders, figure_paths = rider_figures(at)
        components[0]["figures"] = figure_paths
        building["children"].append(riders)
        building["children"] += [dict(part) for part in MOVING_PARTS.get(row["id"], [])]
        clips = RIDE_CLIPS.get(row["id"])
        if clips:
            # On the ride's own object, so the clips' events reach the ride.
            components[0].update({"animation": at("."), "withVisitorsClip": clips["with"],
                                  "withoutVisitorsClip": clips["without"]})
            components.append({"kind": "Animation", "clips": [clips["with"], clips["without"]], "playAutomatically": False})
            building["children"] += [dict(child) for child in clips["children"]]
        if row["id"] in IDLE_LIGHTS:
            # Its idle clip loops while the ride stands open.
            components[0]["idleAnimation"] = at("IdleLights")
            building["children"].append(
                {"name": "IdleLights",
                 "components": [{"kind": "Animation", "clip": IDLE_LIGHTS[row["id"]], "playAutomatically": False}],
                 "children": [{"name": "Sparkles", "position": [0, 1.3], "scale": 1.0,
                               "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/2728@32", "order": 7}]}]})
        building = dict(building, layer=RIDE_LAYER, tag=RIDE_TAG)
    if row["id"] in MULTICART_RIDES:
        multicart_parts(row, building, at)
        building = dict(building, layer=RIDE_LAYER, tag=RIDE_TAG)
    if has_vehicles(row):
        # The ride's picture tells its vehicles when it comes into view: off screen they are not redrawn.
        building["children"][0]["components"].append({"kind": "BuildingVisibility"})
    if row.get("type") == MONEY_VAULT_TYPE:
        # The vault is a building with its state's look; the manager picks the tier.
        components[0]["kind"] = "MoneyVault"
        del components[0]["auraType"]  # a vault has no aura: the default kind
        components[0]["visualTiers"] = [name for name, _ in VAULT_TIERS]
        components.append({"kind": "MoneyVaultDraggable", "moneyVault": "."})
        building["children"][0:1] = [
            {"name": name, "scale": size, "active": name == "Tier None",
             "components": [{"kind": "SpriteRenderer", "sprite": row["template"], "color": color, "order": 5}]}
            for name, color in VAULT_TIERS]
        # The golden-vault plate over the vault: its own tap target, shown by the manager on the next vault to turn golden.
        components[0]["goldenVaultPlate"] = "GoldenVaultPlate"
        building["children"].append(
            {"name": "GoldenVaultPlate", "layer": DRAGGABLE_LAYER, "position": [0, 2.4], "active": False,
             "components": [{"kind": "PlateOfferMoneyVault"}, {"kind": "CircleCollider2D", "isTrigger": True, "radius": 0.8}],
             "children": [{"name": "Badge", "scale": 1.4,
                           "components": [{"kind": "SpriteRenderer", "sprite": "Glyphs/1F48E@64", "order": 9}]}]})
    add_service_parts(row, building)
    if row["id"] in BARRIER_IDS or row["id"] in FAN_IDS:
        components.append(dict(DRAGGABLE))
        (add_barrier_parts if row["id"] in BARRIER_IDS else add_fan_parts)(row, building)
    add_entrance_parts(row, building)
    root = building
    if queued:
        # The hub stands above the ride, so the queue's trigger is no part of the ride's aura.
        hub, queue_children = queue_parts(row)
        # The upgrade burst covers the ride's picture.
        hub[0]["upgradeParticlesScale"] = [round(size / 2, 3), round(size / 2, 3), 1]
        if row["id"] in PHOTO_BOOTH_RIDES:
            hub[0]["photoBoothExitZone"] = "PhotoBooth/Exit"
            hub[0]["photoBooth"] = "PhotoBooth/Booth"
            queue_children.append(photo_booth_parts())
        building = dict(building, name="Ride")
        ride_components = building["components"]
        ride_components.insert(ride_components.index(next(c for c in ride_components if c["kind"] == "CircleCollider2D")) + 1,
                               {"kind": "EffectAuraDetector"})
        root = {"name": row["template"], "components": hub, "children": [building] + queue_children}
    return {
        "format": 1,
        "comment": "Generated by tools/make_building_templates.py from the building's configuration row.",
        "root": root,
    }


def side_variant(row, left):
    root = {"name": row["template"], "template": row["template"]}
    if left:
        sprite = "Ride/Sprite" if row["id"] in QUEUED_RIDES else "Sprite"
        root["overrides"] = [{"path": sprite, "kind": "SpriteRenderer", "fields": {"flipX": True}}]
    elif row["id"] in QUEUED_RIDES:
        root["overrides"] = [
            {"path": "Queue", "kind": "LineRenderer", "fields": {"points": mirrored(QUEUE_POINTS)}},
            {"path": "Queue", "kind": "BoxCollider2D", "fields": {"offset": mirrored([QUEUE_TRIGGER["offset"]])[0]}},
            {"path": "Exit/Path", "kind": "LineRenderer", "fields": {"points": mirrored(EXIT_POINTS)}},
        ]
        if row["id"] in PHOTO_BOOTH_RIDES:
            root["overrides"] += [
                {"path": "PhotoBooth/Exit/Path", "kind": "LineRenderer", "fields": {"points": mirrored(PHOTO_EXIT_POINTS)}},
                {"path": "PhotoBooth", "kind": "BoxCollider2D", "fields": {"offset": mirrored([PHOTO_TRIGGER["offset"]])[0]}},
            ]
    return {"format": 1,
            "comment": "Generated by tools/make_building_templates.py: the %s-side attraction." % ("left" if left else "right"),
            "root": root}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=2)
        out.write("\n")


def placed_collectible(decoration, key, flag):
    """A mascot's or trophy's object in the park: its picture, a touch circle and the
    placement that confirms it for free (named after its template; the row's id
    tells the placement which mascot or trophy it is)."""
    return {"format": 1,
            "comment": "Generated by tools/make_building_templates.py from the %s row." % ("mascot" if flag == "isMascot" else "trophy"),
            "root": {"name": decoration, "layer": DRAGGABLE_LAYER,
                     "components": [{"kind": "CircleCollider2D", "isTrigger": True, "radius": 0.7},
                                    {"kind": "DecorationPlacement", flag: True, "id": key},
                                    {"kind": "PositionSaver"},
                                    dict(DRAGGABLE)],
                     "children": [{"name": "Sprite", "scale": 1.4,
                                   "components": [{"kind": "SpriteRenderer", "sprite": decoration, "order": 5}]}]}}


def placed_trophy(decoration, key):
    """A trophy's object: the placed collectible with the trophy building, which
    shows its tier's key art on the picture and boosts what stands in its aura."""
    template = placed_collectible(decoration, key, "isTrophy")
    root = template["root"]
    root["components"].insert(0, {"kind": "TrophyBuilding", "trophyId": key, "auraType": "Trophy",
                                  "effectAura": "Aura", "collider": ".", "placement": "."})
    root["children"].append({"name": "Aura", "active": False,
                             "components": [{"kind": "EffectAura", "influenceArea": "Aura/Area"},
                                            {"kind": "CircleCollider2D", "isTrigger": True}],
                             "children": [{"name": "Area", "active": False,
                                           "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                                           "color": [1, 0.85, 0.3, 0.25], "order": -20}]}]})
    return template


def placed_mascot(decoration, row):
    """A mascot's object: the placed collectible with the mascot building, whose
    aura gathers the visitors it serves or the buildings it boosts. Its picture
    plays the idle clip, and the action clip while it works. A mascot that makes
    visitors wait draws them from its influence area through a second trigger and
    serves them as they touch it; its effect lands with the action clip."""
    key = row["id"]
    template = placed_collectible(decoration, key, "isMascot")
    root = template["root"]
    mascot = {"kind": "Mascot", "mascotId": key, "auraType": "Mascot",
              "effectAura": "Aura", "collider": ".", "placement": ".",
              "animation": "Sprite", "idleClip": "Clips/MascotIdle", "actionClip": "Clips/MascotAction"}
    attracts = row.get("visitorsWait", 0) > 0
    if attracts:
        mascot.update({"visitorsAttractionAura": "AttractionAura", "syncAnimationAndVisitorEffect": True,
                       "secondsDelayToApplyEffectAfterAction": 0.3})
    root["components"].insert(0, mascot)
    root["children"][0]["components"].append({"kind": "Animation", "playAutomatically": False})
    root["children"].append({"name": "Aura", "active": False,
                             "components": [{"kind": "EffectAura", "influenceArea": "Aura/Area"},
                                            {"kind": "CircleCollider2D", "isTrigger": True}],
                             "children": [{"name": "Area", "active": False,
                                           "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                                           "color": [0.55, 0.85, 1, 0.25], "order": -20}]}]})
    if attracts:
        root["children"].append({"name": "AttractionAura",
                                 "components": [{"kind": "CircleCollider2D", "isTrigger": True, "radius": 0}]})
    return template


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "Data"))
    args = parser.parse_args()
    data = os.path.abspath(args.data)
    with open(os.path.join(data, "Configs", "ConfigDataNew.json"), encoding="utf-8") as f:
        config = json.load(f)
    rows = config["buildings"]
    for row in rows:
        write_json(os.path.join(data, "Templates", row["template"] + ".json"), template_of(row))

    list_path = os.path.join(data, "Configs", "Lists", "BuildingsList.json")
    with open(list_path, encoding="utf-8") as f:
        buildings_list = json.load(f)
    by_id = {row["id"]: row for row in rows}
    for key, suffix in (("m_leftSide", "left"), ("m_rightSide", "right")):
        listed = {entry["id"] for entry in buildings_list[key]}
        for row in rows:
            if row["category"] == ATTRACTION and row["id"] not in listed:
                buildings_list[key].append({"asset": "Prefabs/Buildings/%s_%s" % (row["id"], suffix), "id": row["id"],
                                            "offset": [0.0, 0.0, 0.0]})
        for entry in buildings_list[key]:
            row = by_id.get(entry["id"])
            if row:
                write_json(os.path.join(data, "Templates", entry["asset"] + ".json"), side_variant(row, suffix == "left"))
    write_json(list_path, buildings_list)

    decorations = []
    for row in rows:
        if placed_freely(row):
            address = DECORATION_VARIANTS + row["template"]
            write_json(os.path.join(data, "Templates", address + ".json"), decoration_variant(row))
            decorations.append({"asset": address, "id": row["template"]})
    # Mascots and trophies are placed from their rows' decoration templates.
    for rows_key, template_key, flag in (("mascots", "decoration", "isMascot"), ("trophies", "decorationTemplate", "isTrophy")):
        for row in config.get(rows_key, []):
            decoration = row.get(template_key)
            if not decoration:
                continue
            address = DECORATION_VARIANTS + decoration
            made = placed_trophy(decoration, row["id"]) if flag == "isTrophy" else placed_mascot(decoration, row)
            write_json(os.path.join(data, "Templates", address + ".json"), made)
            decorations.append({"asset": address, "id": decoration})
    write_json(os.path.join(data, "Configs", "Lists", "DecorationsList.json"), {"elements": decorations})


if __name__ == "__main__":
    main()
