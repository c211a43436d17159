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
for every attraction it lacks.

    tools/make_building_templates.py [--data DIR]

Running it again gives the same files.
"""
import argparse
import json
import os

# Building categories and the kinds the aura reports (Game/core/types).
ATTRACTION, SERVICES, DECORATION = 1, 2, 3
AURA_BY_TYPE = {6: "Food", 15: "PicnicTable", 20: "Toilet", 12: "Well", 7: "Tree", 14: "PiggyBank", 21: "BigShow",
                18: "GenericAttraction", 16: "GenericAttraction", 19: "GenericAttraction", 10: "GenericAttraction"}
# Service buildings with behaviour of their own: the component kind of the root, by type.
SERVICE_KIND_BY_TYPE = {16: "BenchVariableTime", 20: "Toilet", 12: "WishingWell", 6: "FoodStand"}
TOILET_STALLS = 3
STOCK_BOXES = 4
FOOD_BY_ID = {"food_popcorn": "Popcorn", "food_burger": "Burger", "food_icecream": "IceCream",
              "space_food_cupcakes": "Cupcakes", "space_food_stand": "GlowPotion", "spooky_food_pumpkin": "HotCoco"}


def marker(name, position, scale, color, active=True):
    return {"name": name, "active": active, "position": position, "scale": scale,
            "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea", "color": color, "order": 8}]}


def add_service_parts(row, root):
    """The kind and the scene parts of a bench, toilet or wishing well."""
    kind = SERVICE_KIND_BY_TYPE.get(row["type"])
    if not kind:
        return
    building = root["components"][0]
    building["kind"] = kind
    if kind == "BenchVariableTime":
        building["seatsPerLevel"] = "Seats"
        root["children"].append({"name": "Seats", "template": "BuildingVisuals/BenchSeats"})
    elif kind == "Toilet":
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
    elif kind == "WishingWell":
        building["collectVisuals"] = "Collect"
        building["coinImpactPoint"] = "."
        root["children"].append({"name": "Collect", "active": False, "position": [0, 1.6], "scale": 0.5,
                                 "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                                 "color": [1, 0.85, 0.2, 1], "order": 8}]})


# World units of the picture: rides fill their 3-unit slot, stands and decorations are smaller.
SIZE_BY_CATEGORY = {ATTRACTION: 3.0, SERVICES: 2.2, DECORATION: 1.4, 0: 2.6}
# Physics layers: 16 holds the rides tapped by ray, 14 the draggable objects (an obstacle to walkers).
LAYER_BY_CATEGORY = {ATTRACTION: 16}
DRAGGABLE_LAYER = 14


def aura_of(row):
    if row["category"] == ATTRACTION:
        return "Attraction"
    return AURA_BY_TYPE.get(row["type"], "Undefined")


def template_of(row):
    category = row["category"]
    size = SIZE_BY_CATEGORY.get(category, 2.6)
    components = [
        {"kind": "Building", "id": row["id"], "auraType": aura_of(row), "effectAura": "Aura", "collider": "."},
        {"kind": "CircleCollider2D", "isTrigger": True, "radius": round(size / 2, 3)},
    ]
    if category != ATTRACTION:
        components[0]["placement"] = "."
        components.append({"kind": "DecorationPlacement"})
    template = {
        "format": 1,
        "comment": "Generated by tools/make_building_templates.py from the building's configuration row.",
        "root": {
            "name": row["template"],
            "layer": LAYER_BY_CATEGORY.get(category, DRAGGABLE_LAYER),
            "components": components,
            "children": [
                {"name": "Sprite", "scale": size,
                 "components": [{"kind": "SpriteRenderer", "sprite": row["template"], "order": 5}]},
                {"name": "Aura", "active": False,
                 "components": [{"kind": "EffectAura", "influenceArea": "Aura/Area"},
                                {"kind": "CircleCollider2D", "isTrigger": True}],
                 "children": [{"name": "Area", "active": False,
                               "components": [{"kind": "SpriteRenderer", "sprite": "Park/AuraArea",
                                               "color": [1, 1, 1, 0.25], "order": -20}]}]},
            ],
        },
    }
    add_service_parts(row, template["root"])
    return template


def side_variant(row, left):
    root = {"name": row["template"], "template": row["template"]}
    if left:
        root["overrides"] = [{"path": "Sprite", "kind": "SpriteRenderer", "fields": {"flipX": True}}]
    return {"format": 1,
            "comment": "Generated by tools/make_building_templates.py: the %s-side attraction." % ("left" if left else "right"),
            "root": root}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=2)
        out.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "Data"))
    args = parser.parse_args()
    data = os.path.abspath(args.data)
    with open(os.path.join(data, "Configs", "ConfigDataNew.json"), encoding="utf-8") as f:
        rows = json.load(f)["buildings"]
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


if __name__ == "__main__":
    main()
