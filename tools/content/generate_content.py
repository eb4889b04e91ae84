#!/usr/bin/env python3
"""Writes the repetitive content files: worlds, levels, logic units, looks, backdrops, characters.

The hand-tuned values (player physics, camera, pools) live at the top of this file so the
output stays one consistent set. Run from anywhere: python3 tools/content/generate_content.py
The output under content/ is committed; edit this script and run it again rather than editing
the generated files.
"""

import json
import os
import random

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
rng = random.Random(20261224)

STORY_WORLDS = [
    # (English name, French name, look theme, sky bottom, sky top, pillar colour, price). A good
    # player's pass over a world pays about 650 to 1,050 coins (`pillarhop --economy-report`): the
    # early worlds cost less than that, so coins are saved for the characters and the expert worlds,
    # which cost two to three worlds' worth.
    ("Sunny Meadows", "Prairies Ensoleillées", "meadow", "#bfe6ff", "#5aa9e6", "#e8d9b5", 0),
    ("Misty Mountains", "Montagnes Brumeuses", "mountain", "#d6def0", "#7f95c4", "#c7c9d9", 200),
    ("Whispering Forest", "Forêt Murmurante", "forest", "#cdebd8", "#5f9e7c", "#b58a5a", 250),
    ("Golden Dunes", "Dunes Dorées", "desert", "#ffe3b0", "#f2a65a", "#e9c27a", 300),
    ("Neon City", "Ville Néon", "city", "#3b2f63", "#120d2b", "#7d84b2", 350),
    ("Coral Coast", "Côte de Corail", "sea", "#c6f1ff", "#3fa7d6", "#f4a261", 400),
    ("Frozen Peaks", "Sommets Gelés", "snow", "#f1f6ff", "#a7c4ea", "#e0ecf8", 500),
    ("Cloud Kingdom", "Royaume des Nuages", "clouds", "#fff4fb", "#c9b6ff", "#fffaf0", 600),
    ("Twilight Valley", "Vallée du Crépuscule", "crystal", "#f2a7c3", "#2b1d5e", "#cbb7dc", 700),
    ("Lava Rift", "Faille de Lave", "volcano", "#ff8a5b", "#4a1420", "#5b3a3a", 800),
    # The expert worlds are their themes turned harsh: a storm over the peaks, the deep under
    # the coast, the eruption of the rift.
    ("Expert Summit", "Sommet des Experts", "storm", "#8d99ae", "#161d33", "#8a93a8", 1200),
    ("Expert Abyss", "Abysse des Experts", "abyss", "#1b5f80", "#010c1c", "#4a7487", 2000),
    ("Expert Inferno", "Enfer des Experts", "caldera", "#ff4d24", "#1c0407", "#3b2125", 2500),
]
# The expert worlds also ask for golden coins already collected: about half of what a good player
# takes in the ten worlds before them (`pillarhop --economy-report` prints both), so the golden
# coins are worth seeking and the requirement stays well within reach.
GOLDEN_COINS_TO_OWN = {10: 100, 11: 120, 12: 140}
ENDLESS_WORLD = ("Endless Skies", "Ciel Infini", "dawn", "#ffd3a8", "#26306e", "#7f7abf")

OBSTACLE_COLOURS = ["#e63946", "#d62828", "#ff006e", "#c1121f", "#ff4d6d", "#e5383b", "#ff3c38", "#d00000",
                    "#ff5d8f", "#c9184a", "#ff1e56", "#ff4040", "#ff2a00"]
COIN_COLOUR = "#ffd23f"

# The strip below the course where a fall ends, per look theme: (colour, glow). It reads as the
# world's danger - water, swamp, quicksand, lava, a neon void - and never as ground to land on.
DEATH_ZONES = {
    "meadow": ("#1f7a8c", "#06303d"),
    "mountain": ("#34506e", "#0d1f33"),
    "forest": ("#2f5d3a", "#0c2414"),
    "desert": ("#b5652d", "#3d1a05"),
    "city": ("#2a1b4d", "#6a1fb5"),
    "sea": ("#0e5a8a", "#03263f"),
    "snow": ("#6aa6d6", "#17456b"),
    "clouds": ("#8d8fb8", "#2c2f5c"),
    "crystal": ("#5a1a4a", "#a02a78"),
    "volcano": ("#ff5a1f", "#c21d00"),
    "storm": ("#2a2040", "#3c2a70"),
    "abyss": ("#040c1c", "#08203c"),
    "caldera": ("#c01800", "#600000"),
    "dawn": ("#d0607a", "#301018"),
}

# The pillars that move, per look theme: (moving from the match start, moving once landed on).
# Each is a colour of the theme's own palette, apart from its standing pillars so that a player
# sees which pillar will move.
MOVING_PILLARS = {
    "meadow": ("#8fce74", "#f6b74e"),
    "mountain": ("#7fa8ec", "#e9a07a"),
    "forest": ("#8cc084", "#f0c860"),
    "desert": ("#6fb5a8", "#d9643a"),
    "city": ("#4fd6e8", "#ff5fa8"),
    "sea": ("#4fc3c7", "#ffe49a"),
    "snow": ("#8fc9ec", "#f08aa0"),
    "clouds": ("#b9a8f0", "#ffc58a"),
    "crystal": ("#6fe0d0", "#ff7fbf"),
    "volcano": ("#e58c4a", "#ffcf5a"),
    "storm": ("#b8d2ff", "#f2d16b"),
    "abyss": ("#3fd1c0", "#ff7f6a"),
    "caldera": ("#e8743a", "#ffd04a"),
    "dawn": ("#8fb8ff", "#ffb36b"),
}

# Course shape per tier (0 early worlds, 1 middle, 2 late). Gaps are sized from the hop: a tap
# from a standing bird always gives the same arc (one_tap_distance), so a "one-tap" gap is that
# distance give or take ONE_TAP_SLACK, and the bird lands near the centre without any thought. The
# later tiers ask for skill instead of more taps everywhere: some gaps need a second tap in the
# air at the right moment (TWO_TAP_SHARE of them, TWO_TAP_EXTRA longer than one tap reaches), and
# more pillars move (MOVING: the share of pillars with an effect), so the tap must be timed.
ONE_TAP_SLACK = {0: 0.3, 1: 0.5, 2: 0.6}
# A hop cannot be shortened, only lengthened by a second tap: one-tap gaps run this much longer
# than the hop on average, so where the bird lands drifts back towards the pillar it left and a
# player makes the drift good with an extra tap now and then, instead of sliding off far edges.
SHORT_BIAS = 0.25
TWO_TAP_SHARE = {0: 0.0, 1: 0.3, 2: 0.45}
TWO_TAP_EXTRA = (3.0, 6.0)
MOVING = {0: 0.0, 1: 0.2, 2: 0.35}
HEIGHT = {0: (-7.0, -4.2), 1: (-8.0, -4.2), 2: (-9.0, -4.2)}
WIDTH = {0: (7.5, 9.0), 1: (5.5, 7.0), 2: (4.6, 5.6)}
# Units join in any order, so their end pillars stand in one narrow band and the join is a one-tap
# gap whichever units meet; the loader puts a unit's origin 25 past the last pillar before it.
JOIN_HEIGHT = (-5.0, -4.6)
GAP_BETWEEN_UNITS = 25.0
# Height of a pillar base changes by at most this between neighbours (its top by twice as much),
# always within what one tap climbs.
MAX_STEP = {0: 0.7, 1: 1.0, 2: 1.4}
# Where a bobbing pillar's top stands on average (the middle of its move), for the gaps to and
# from it; the tap has to be timed to the motion. The landing effects (sinking, rising) start
# when the bird lands and have hardly moved the pillar when the next tap comes: a bird that
# lingers rides them and mistimes its hop.
TOP_SHIFT = {"Effect Bob": 1.5}
# The sliding effect carries a pillar this far forward and back: a gap to one is sized to the
# middle of its slide, so the tap has to catch it there. A slider stops where the bird lands on
# it, at worst at the far end of its slide: the gap after it is sized from there, as a hop cannot
# be shortened (from nearer, a second tap makes up the rest).
SLIDE = 4.0


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, indent=2, ensure_ascii=False)
        out.write("\n")


def material(id_, colour, **extra):
    data = {"type": "Material", "id": id_, "color": colour}
    data.update(extra)
    return data


def effect(id_, move=None, rotate=None, duration=2.0, loop=True, delay=0.0, ease="InOutSine", loop_type="Yoyo"):
    tween = lambda v: {"value": v or [0, 0, 0], "ease": ease, "loopType": loop_type}
    return {
        "type": "ActiveObjectEffectScriptable", "id": id_, "inLoop": loop, "delayTime": delay > 0,
        "delayTimeValue": delay,
        "objectTweenData": {"duration": duration, "moveEffect": move is not None, "moveTweenData": tween(move),
                            "rotationEffect": rotate is not None, "rotationTweenData": tween(rotate)},
    }


EFFECTS = [
    effect("Effect Bob", move=[0, 3, 0], duration=1.6),
    effect("Effect Slide", move=[4, 0, 0], duration=2.0),
    effect("Effect Sink", move=[0, -4, 0], duration=1.2, loop=False, ease="InQuad", loop_type="Restart"),
    effect("Effect Rise Slowly", move=[0, 5, 0], duration=2.4, delay=0.5),
    # Half turns added up: a turn of 360 is no turn at all on the fastest path.
    effect("Effect Spin", rotate=[0, 0, 180], duration=1.25, ease="Linear", loop_type="Incremental"),
    effect("Effect Sway", rotate=[0, 0, 40], duration=1.4),
    effect("Effect Patrol", move=[0, 6, 0], duration=1.8),
]


with open(os.path.join(ROOT, "player", "player-settings.json"), encoding="utf-8") as settings_file:
    PLAYER = json.load(settings_file)
with open(os.path.join(ROOT, "player", "player-scene.json"), encoding="utf-8") as scene_file:
    BIRD = json.load(scene_file)["softBody"]

# A bird put on a pillar (match start, revive) appears with its centre at y + 10 + half the
# pillar's width and drops onto the top at 2y + 14.5. It must start clear of the pillar, its ring
# of points included, and drop only a little so it is standing still at once.
BIRD_REACH = max(BIRD["coreRadius"], BIRD["radius"] + BIRD["pointRadius"])
PLACEMENT_CLEARANCE = 0.3


def highest_base(width):
    """The highest pillar base at which a bird placed on a pillar this wide starts clear of it
    (rounded down to the content's two decimals)."""
    return round(0.5 * width - 4.5 - BIRD_REACH - PLACEMENT_CLEARANCE - 0.005, 2)


# The soft bird does not fly on the whole push: its spin and the per-point speed limits take a
# share. Measured on a standing bird (the hop scenario tests): it launches upward at about this
# share of the up push and travels forward at about this share of the front push.
HOP_UP_SHARE = 0.93
HOP_FRONT_SHARE = 0.925


def one_tap_distance(rise):
    """How far one tap from a standing bird carries it when it lands `rise` higher (negative:
    lower), or None when one tap cannot climb that high."""
    g = PLAYER["gravity"]
    up = HOP_UP_SHARE * min(PLAYER["upForceModule"], PLAYER["maxUpVelocityValue"])
    front = HOP_FRONT_SHARE * min(PLAYER["frontForceModule"], PLAYER["maxFrontVelocityValue"])
    disc = up * up + 2 * g * rise
    if disc < 0:
        return None
    return front * (-up - disc ** 0.5) / g


def highest_climb():
    """How much higher than its take-off one tap lands the bird with room to spare: three
    quarters of the arc's rise."""
    up = HOP_UP_SHARE * min(PLAYER["upForceModule"], PLAYER["maxUpVelocityValue"])
    return 0.75 * up * up / (-2 * PLAYER["gravity"])


def rand(lo_hi):
    lo, hi = lo_hi
    return round(rng.uniform(lo, hi), 2)


def pillar(x, y, width, template="Template Pillar", start=None, landing=None):
    return {"templateReference": template, "xPosition": round(x, 2), "yPosition": round(y, 2), "xzDimension": width,
            "onMatchStartedEffect": start, "onPillarReachedEffect": landing}


def placed(template, x, y, size, start=None):
    return {"templateReference": template, "xPosition": round(x, 2), "yPosition": round(y, 2), "xzyDimension": size,
            "onMatchStartedEffect": start}


def top_of(p):
    return 2 * p["yPosition"] + 14.5


def unit(id_, tier, pillars_count, coins=0, obstacles=0, final=False, moving=0.0, opener=False):
    """A unit of pillars with gaps for its tier; coins float over gaps; obstacles guard gaps."""
    pillars = []
    # The first pillar of a later unit is one flat hop past the last pillar before it.
    x = 0.0 if opener else round(one_tap_distance(0.0) - GAP_BETWEEN_UNITS, 2)
    previous_top = previous_start = None
    for i in range(pillars_count):
        width = rand(WIDTH[tier])
        if i == 0 or i == pillars_count - 1:
            y = rand(JOIN_HEIGHT)
        else:
            lo, hi = HEIGHT[tier]
            step = MAX_STEP[tier]
            y = round(min(hi, max(lo, previous_base + rng.uniform(-step, step))), 2)
        y = min(y, highest_base(width))
        start = landing = None
        if moving and 0 < i < pillars_count - 1 and rng.random() < moving:
            if rng.random() < 0.5:
                start = rng.choice(["Effect Bob", "Effect Slide"])
            else:
                landing = rng.choice(["Effect Sink", "Effect Rise Slowly"])
        top = 2 * y + 14.5 + TOP_SHIFT.get(start, 0.0)
        if i > 0 and top - previous_top > highest_climb():
            # Higher than a tap climbs well (a moving pillar before it): this one stands lower.
            y = round(y - (top - previous_top - highest_climb()) / 2, 2)
            top = 2 * y + 14.5 + TOP_SHIFT.get(start, 0.0)
        if i > 0:
            rise = top - previous_top
            gap = one_tap_distance(rise) + SHORT_BIAS + rng.uniform(-ONE_TAP_SLACK[tier], ONE_TAP_SLACK[tier])
            if rng.random() < TWO_TAP_SHARE[tier]:
                gap += rng.uniform(*TWO_TAP_EXTRA)
            if start == "Effect Slide":
                gap -= SLIDE / 2
            if previous_start == "Effect Slide":
                gap += SLIDE
            x += gap
        previous_base = y
        previous_top = top
        previous_start = start
        template = "Template Pillar Final" if final and i == pillars_count - 1 else "Template Pillar"
        pillars.append(pillar(x, y, width, template, start, landing))
    gaps = list(zip(pillars, pillars[1:]))
    coin_records, obstacle_records = [], []
    for k in range(min(coins, len(gaps))):
        a, b = gaps[k]
        cx = (a["xPosition"] + b["xPosition"]) / 2
        cy = max(top_of(a), top_of(b)) + 6.0
        coin_records.append(placed("Template Coin", cx, cy, 1.6, rng.choice([None, "Effect Bob"])))
    for k in range(min(obstacles, len(gaps))):
        a, b = gaps[-1 - k]
        ox = (a["xPosition"] + b["xPosition"]) / 2
        oy = max(top_of(a), top_of(b)) + rng.uniform(11.0, 14.0)
        template = "Template Obstacle %d" % rng.choice([1, 2, 3, 4])
        obstacle_records.append(placed(template, ox, oy, 2.2, rng.choice([None, "Effect Patrol", "Effect Spin"])))
    return {"type": "LogicUnitScriptable", "id": id_, "pillarLevelSaveDataCollection": pillars,
            "obstacleLevelSaveDataCollection": obstacle_records, "collectibleLevelSaveDataCollection": coin_records}


def build_units():
    units = []
    # Openers: the first pillar stands wide and low so every course starts calmly.
    for n in range(3):
        u = unit("Logic Unit Opener %d" % n, 0, 3, coins=1 if n < 2 else 0, opener=True)
        u["pillarLevelSaveDataCollection"][0]["xzDimension"] = 9.0
        units.append(u)
    for tier, name in ((0, "Easy"), (1, "Medium"), (2, "Hard")):
        for n in range(6):
            units.append(unit("Logic Unit %s %d" % (name, n), tier, rng.randint(2, 4),
                              obstacles=0 if tier == 0 else rng.randint(0, tier), moving=MOVING[tier]))
        for n in range(3):
            units.append(unit("Logic Unit %s Coin %d" % (name, n), tier, 3, coins=1, obstacles=tier // 2,
                              moving=MOVING[tier]))
    for tier, name in ((0, "Easy"), (1, "Medium"), (2, "Hard")):
        for n in range(2):
            units.append(unit("Logic Unit %s Final %d" % (name, n), tier, 3, coins=1, final=True))
    return units


def by_name(units, prefix):
    return [u["id"] for u in units if u["id"].startswith(prefix) and "Coin" not in u["id"] and "Final" not in u["id"]]


def element(unit_id, excluded=()):
    return {"logicUnitScriptable": unit_id, "logicUnitExclusionCollection": list(excluded)}


def story_level(world, level, units):
    """A level of world 0, on the shared units. Five groups: the opener (1 coin at most), plain units, one coin unit, plain units, a final
    unit (1 coin): at most three golden coins on any course."""
    tier = min(2, (world * 8 + level) // 28)
    names = ("Easy", "Medium", "Hard")
    plain = by_name(units, "Logic Unit %s" % names[tier])
    harder = by_name(units, "Logic Unit %s" % names[min(2, tier + 1)])
    coin_units = [u["id"] for u in units if u["id"].startswith("Logic Unit %s Coin" % names[tier])]
    finals = [u["id"] for u in units if u["id"].startswith("Logic Unit %s Final" % names[tier])]
    opener = "Logic Unit Opener %d" % (level % 2)
    length = 2 + level // 2 + world // 4
    mix = plain + (harder[:2] if level >= 4 else [])
    groups = [
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(opener)]},
        {"rangeLeap": [max(1, length - 1), length + 1],
         "logicUnitLevelElementCollection": [element(u, [u]) for u in mix]},
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(u) for u in coin_units]},
        {"rangeLeap": [max(1, length - 1), length],
         "logicUnitLevelElementCollection": [element(u, [u]) for u in mix]},
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(u) for u in finals]},
    ]
    level_data = {"type": "LevelScriptable", "id": "Level %d-%d" % (world, level), "customPhysics": False,
                  "gravity": 0, "frontForceModule": 0, "maxFrontVelocityValue": 0, "upForceModule": 0,
                  "maxUpVelocityValue": 0, "maxDownVelocityValue": 0, "logicUnitDifficultyGroupCollection": groups}
    return level_data



# ---------------------------------------------------------------------------------------------
# The Story worlds after the first. World 0 keeps the shared Easy units above (its first levels
# are the ones the recorded replays play); every other world has units of its own, made for
# each of its levels, so no two levels are alike. A world is a plan: its signature (what a
# player notices there), and what it asks, rising from its level 1 to its level 8. Each entry of
# "rises" is (setting, at level 1, at level 8, the level it enters at, from 1); before that level
# the setting keeps the world's base value. The base itself rises gently from world to world
# (BASE), so each world starts a little above where the one before began.
#
# Settings:
#   width        pillar widths (narrowest, widest)
#   height       pillar base heights (lowest, highest); step: most a base changes between neighbours
#   slack        how far a one-tap gap may differ from the hop
#   wide         share of gaps that need a second tap in the air; wide_extra: how much longer
#   rhythm       gaps alternate one-tap and wide (instead of wide ones at random)
#   moving       share of pillars that bob or slide from the match start; slide: share of those that slide
#   landing      share of pillars that sink or rise once landed on
#   ceiling      obstacles per unit hanging over a gap, just above the hop's arc; ceiling_room: the
#                room left between the arc's top and the obstacle
#   patrol       obstacles per unit patrolling up and down inside a gap, below the hop's path;
#                patrol_room: the room left between the top of its patrol and the hop's arc
#   pillars      pillars per unit (fewest, most); units: units in each of the course's two stretches
#   gravity      the level's gravity as a share of the player's (below 1: floatier, longer hops)
#   pace         every speed times this and gravity times its square: the same arcs, sooner. Keep
#                gravity under 50: much stronger, and a standing bird no longer comes to rest
#                on its points
BASE_FIRST = {"width": (7.2, 8.6), "height": (-7.5, -4.2), "step": 0.8, "slack": 0.35, "wide": 0.0,
              "wide_extra": (3.0, 4.5), "rhythm": False, "moving": 0.0, "slide": 0.0, "landing": 0.0,
              "ceiling": 0, "ceiling_room": 2.0, "patrol": 0, "patrol_room": 2.0, "pillars": (3, 4), "units": 2,
              "gravity": 1.0, "pace": 1.0}
BASE_LAST = {"width": (5.6, 6.8), "height": (-8.5, -4.2), "step": 1.1, "slack": 0.5, "wide": 0.1,
             "wide_extra": (3.0, 5.0), "rhythm": False, "moving": 0.1, "slide": 0.3, "landing": 0.05,
             "ceiling": 0, "ceiling_room": 2.0, "patrol": 0, "patrol_room": 2.0, "pillars": (3, 4), "units": 4,
             "gravity": 1.0, "pace": 1.0}

WORLD_PLANS = {
    1: {"signature": "climbs and drops: pillars stand at very different heights",
        "rises": [("step", 1.0, 1.8, 1), ("height", (-8.0, -4.2), (-10.0, -4.2), 1),
                  ("units", 2, 4, 1)]},
    2: {"signature": "narrow pillars: less room to land on, and less still for a perfect landing",
        "rises": [("width", (6.4, 7.6), (5.0, 5.8), 1), ("units", 2, 4, 1)]},
    3: {"signature": "wide gaps: some hops need a second tap in the air",
        "rises": [("wide", 0.15, 0.5, 1), ("wide_extra", (3.0, 4.0), (4.0, 6.0), 1), ("units", 2, 4, 1)]},
    4: {"signature": "a rhythm of long and short hops, then with pillars that give way",
        "rises": [("rhythm", True, True, 1), ("wide_extra", (3.0, 4.0), (4.0, 5.5), 1),
                  ("landing", 0.1, 0.35, 5), ("units", 2, 5, 1)]},
    5: {"signature": "pillars that give way: they sink or rise once landed on",
        "rises": [("landing", 0.25, 0.5, 1), ("width", (6.0, 7.2), (5.2, 6.2), 4), ("units", 3, 5, 1)]},
    6: {"signature": "low gravity: long floating hops, hard to steer",
        "rises": [("gravity", 0.8, 0.7, 1), ("width", (6.0, 7.0), (4.8, 5.8), 3), ("wide", 0.1, 0.3, 5),
                  ("units", 3, 5, 1)]},
    7: {"signature": "obstacles above the gaps: a second tap at the wrong time hits them",
        "rises": [("ceiling", 1, 2, 1), ("ceiling_room", 2.2, 1.0, 1), ("wide", 0.1, 0.25, 4),
                  ("units", 3, 5, 1)]},
    8: {"signature": "moving pillars: they bob up and down, and later slide to and fro",
        "rises": [("moving", 0.12, 0.3, 1), ("slide", 0.2, 0.3, 5), ("units", 2, 5, 1)]},
    9: {"signature": "obstacles between the pillars: they patrol up and down across the hop",
        "rises": [("patrol", 1, 1, 1), ("patrol_room", 2.4, 1.8, 1), ("patrol", 1, 2, 6), ("moving", 0.1, 0.2, 7),
                  ("units", 3, 5, 1)]},
    10: {"signature": "expert: obstacles above and between, a rhythm of hops, pillars that give way",
         "rises": [("pace", 1.1, 1.1, 1), ("rhythm", True, True, 1), ("patrol", 1, 2, 1),
                   ("patrol_room", 1.4, 0.9, 1), ("ceiling", 1, 1, 2), ("ceiling_room", 1.4, 0.9, 2),
                   ("landing", 0.3, 0.55, 1), ("width", (5.4, 6.4), (4.3, 5.0), 1), ("units", 4, 7, 1)]},
    11: {"signature": "expert: narrow, moving pillars over wide gaps, at a faster pace",
         "rises": [("pace", 1.1, 1.1, 1), ("width", (5.0, 5.8), (4.2, 4.9), 1), ("moving", 0.3, 0.55, 1),
                   ("slide", 0.25, 0.45, 1), ("wide", 0.2, 0.45, 1), ("units", 4, 7, 1)]},
    12: {"signature": "expert: everything at once",
         "rises": [("pace", 1.1, 1.1, 1), ("width", (4.4, 5.0), (4.0, 4.6), 1), ("moving", 0.45, 0.5, 1),
                   ("slide", 0.3, 0.35, 1), ("landing", 0.2, 0.3, 1), ("wide", 0.25, 0.3, 1),
                   ("patrol", 1, 2, 1), ("patrol_room", 1.3, 1.1, 1), ("ceiling", 0, 1, 5),
                   ("ceiling_room", 1.8, 1.3, 5), ("step", 1.1, 1.4, 1), ("units", 6, 9, 1)]},
}

# Levels whose units were drawn again, and how many times: a draw the bot never finished in the
# validation (python3 ... && pillarhop --validate-levels --seeds 10), or one that lost an attempt
# in a world it should finish every time, or one far off its world's curve (an expert level as
# easy as the world before, or the hardest of its world at its first level) is not a fair level
# of its world.
REDRAWN = {(5, 6): 1, (9, 7): 1, (11, 0): 5, (11, 1): 7, (11, 2): 3, (11, 3): 10, (11, 4): 7, (11, 5): 3,
           (11, 6): 3, (11, 7): 7, (12, 0): 3, (12, 1): 1, (12, 2): 7, (12, 3): 7, (12, 4): 3, (12, 5): 2,
           (12, 6): 5, (12, 7): 8}

# Units made wider than their level's draw, by this much on every pillar: the validator saw the
# bot fall there on an ordinary hop, in an early or middle world every attempt of which should
# succeed. Widening leaves the gaps between centres and the rest of the level's draw as they are.
EASED = {"Logic Unit W6-1 Plain 2": 0.8}


def lerp(a, b, t):
    if isinstance(a, bool):
        return a
    if isinstance(a, tuple):
        return tuple(lerp(x, y, t) for x, y in zip(a, b))
    if isinstance(a, int):
        return int(round(a + (b - a) * t))
    return a + (b - a) * t


def level_settings(world, level):
    """The settings of one level: the world's base, then its rises at this level."""
    base = {key: lerp(BASE_FIRST[key], BASE_LAST[key], (world - 1) / 11.0) for key in BASE_FIRST}
    for key, first, last, enters in WORLD_PLANS[world]["rises"]:
        if level + 1 >= enters:
            span = 8 - enters
            base[key] = lerp(first, last, (level + 1 - enters) / span if span > 0 else 1.0)
    return base


def physics_of(settings):
    pace, gravity = settings["pace"], settings["gravity"]
    return {"gravity": PLAYER["gravity"] * gravity * pace * pace,
            "upForceModule": PLAYER["upForceModule"] * pace, "maxUpVelocityValue": PLAYER["maxUpVelocityValue"] * pace,
            "frontForceModule": PLAYER["frontForceModule"] * pace,
            "maxFrontVelocityValue": PLAYER["maxFrontVelocityValue"] * pace,
            "maxDownVelocityValue": PLAYER["maxDownVelocityValue"] * pace * min(1.0, gravity ** 0.5)}


def hop(physics, rise):
    """one_tap_distance for a level's own physics."""
    g = physics["gravity"]
    up = HOP_UP_SHARE * min(physics["upForceModule"], physics["maxUpVelocityValue"])
    front = HOP_FRONT_SHARE * min(physics["frontForceModule"], physics["maxFrontVelocityValue"])
    disc = up * up + 2 * g * rise
    if disc < 0:
        return None
    return front * (-up - disc ** 0.5) / g


def climb(physics):
    up = HOP_UP_SHARE * min(physics["upForceModule"], physics["maxUpVelocityValue"])
    return 0.75 * up * up / (-2 * physics["gravity"])


def apex(physics):
    """Where the top of a flat hop is: (forward, up) from where it left."""
    up = HOP_UP_SHARE * min(physics["upForceModule"], physics["maxUpVelocityValue"])
    front = HOP_FRONT_SHARE * min(physics["frontForceModule"], physics["maxFrontVelocityValue"])
    return front * up / -physics["gravity"], up * up / (-2 * physics["gravity"])


def world_unit(r, id_, s, physics, coins=0, final=False, opener=False):
    """A unit of one level of a world: pillars as its settings ask, coins over the first gaps,
    obstacles over or inside the last ones."""
    count = 3 if opener or final or coins else r.randint(*s["pillars"])
    x = 0.0 if opener else round(hop(physics, 0.0) - GAP_BETWEEN_UNITS, 2)
    pillars, gap_kinds = [], []
    previous_top = previous_base = previous_start = None
    calm = opener or final
    for i in range(count):
        lo_w, hi_w = s["width"]
        width = round(r.uniform(lo_w, hi_w), 2)
        if opener and i == 0:
            width = 9.0
        if i == 0 or i == count - 1:
            y = round(r.uniform(*JOIN_HEIGHT), 2)
        else:
            lo, hi = s["height"]
            y = round(min(hi, max(lo, previous_base + r.uniform(-s["step"], s["step"]))), 2)
        y = min(y, highest_base(width))
        start = landing = None
        inner = 0 < i < count - 1
        if inner and not calm and r.random() < s["moving"]:
            start = "Effect Slide" if r.random() < s["slide"] else "Effect Bob"
        elif inner and not calm and r.random() < s["landing"]:
            landing = r.choice(["Effect Sink", "Effect Rise Slowly"])
        top = 2 * y + 14.5 + TOP_SHIFT.get(start, 0.0)
        if i > 0 and top - previous_top > climb(physics):
            y = round(y - (top - previous_top - climb(physics)) / 2, 2)
            top = 2 * y + 14.5 + TOP_SHIFT.get(start, 0.0)
        if i > 0:
            rise = top - previous_top
            gap = hop(physics, rise) + SHORT_BIAS + r.uniform(-s["slack"], s["slack"])
            wide = not calm and (i % 2 == 0 if s["rhythm"] else r.random() < s["wide"])
            if wide:
                gap += r.uniform(*s["wide_extra"])
            if start == "Effect Slide":
                gap -= SLIDE / 2
            if previous_start == "Effect Slide":
                gap += SLIDE
            x += gap
            gap_kinds.append("wide" if wide else "hop")
        previous_base = y
        previous_top = top
        previous_start = start
        template = "Template Pillar Final" if final and i == count - 1 else "Template Pillar"
        pillars.append(pillar(x, y, width, template, start, landing))
    gaps = list(zip(pillars, pillars[1:], gap_kinds))
    coin_records, obstacle_records = [], []
    for a, b, _ in gaps[:coins]:
        cx = (a["xPosition"] + b["xPosition"]) / 2
        cy = max(top_of(a), top_of(b)) + 6.0
        coin_records.append(placed("Template Coin", cx, cy, 1.6, r.choice([None, "Effect Bob"])))
    if not calm:
        forward, rise = apex(physics)
        # Only where the hop leaves from a pillar that stands still: an obstacle placed by the
        # arc from a pillar that bobs, slides or sinks would meet it at a height or place the
        # player cannot foresee.
        gaps = [g for g in gaps if g[0]["onMatchStartedEffect"] is None and g[0]["onPillarReachedEffect"] is None]
        hops = [g for g in gaps if g[2] == "hop"]
        # Over a one-tap gap, where the hop tops out: the bird's top and the obstacle's half
        # height above that, and the room the level leaves.
        for a, b, _ in hops[-s["ceiling"]:] if s["ceiling"] else []:
            ox = a["xPosition"] + forward
            oy = top_of(a) + BIRD_REACH + rise + BIRD_REACH + 1.1 + s["ceiling_room"]
            obstacle_records.append(placed("Template Obstacle %d" % r.choice([1, 2, 3, 4]), ox, oy, 2.2,
                                           r.choice([None, "Effect Spin"])))
        # Inside a gap, rising from below the tops to just under the hop's arc (its killing part
        # reaches 1.1 above its centre, and the patrol carries it 6 up) and back.
        for a, b, _ in gaps[-s["patrol"]:] if s["patrol"] else []:
            ox = (a["xPosition"] + b["xPosition"]) / 2
            oy = top_of(a) + BIRD_REACH + rise - BIRD_REACH - 1.1 - s["patrol_room"] - 6.0
            obstacle_records.append(placed("Template Obstacle %d" % r.choice([1, 2, 3, 4]), ox, oy, 2.2,
                                           "Effect Patrol"))
        # The loader spawns and despawns a unit's obstacles in list order: listed by place, none
        # outstays the ones after it.
        obstacle_records.sort(key=lambda record: record["xPosition"])
    return {"type": "LogicUnitScriptable", "id": id_, "pillarLevelSaveDataCollection": pillars,
            "obstacleLevelSaveDataCollection": obstacle_records, "collectibleLevelSaveDataCollection": coin_records}


def world_level(world, level):
    """One level of a world after the first, with its own units: an opener, plain units, a coin
    unit and a final unit (three golden coins at most, as every Story course)."""
    draw = REDRAWN.get((world, level), 0)
    r = random.Random("story world %d level %d" % (world, level) + (" draw %d" % draw if draw else ""))
    s = level_settings(world, level)
    physics = physics_of(s)
    prefix = "Logic Unit W%d-%d" % (world, level)
    opener = world_unit(r, prefix + " Opener", s, physics, coins=1, opener=True)
    plain = [world_unit(r, "%s Plain %d" % (prefix, n), s, physics) for n in range(4)]
    coin = world_unit(r, prefix + " Coin", s, physics, coins=1)
    final = world_unit(r, prefix + " Final", s, physics, coins=1, final=True)
    for drawn in [opener] + plain + [coin, final]:
        for record in drawn["pillarLevelSaveDataCollection"]:
            record["xzDimension"] = round(record["xzDimension"] + EASED.get(drawn["id"], 0.0), 2)
    length = s["units"]
    groups = [
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(opener["id"])]},
        {"rangeLeap": [max(1, length - 1), length + 1],
         "logicUnitLevelElementCollection": [element(u["id"], [u["id"]]) for u in plain]},
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(coin["id"])]},
        {"rangeLeap": [max(1, length - 1), length],
         "logicUnitLevelElementCollection": [element(u["id"], [u["id"]]) for u in plain]},
        {"rangeLeap": [1, 1], "logicUnitLevelElementCollection": [element(final["id"])]},
    ]
    custom = physics != physics_of({"pace": 1.0, "gravity": 1.0})
    level_data = {"type": "LevelScriptable", "id": "Level %d-%d" % (world, level), "customPhysics": custom,
                  "gravity": 0, "frontForceModule": 0, "maxFrontVelocityValue": 0, "upForceModule": 0,
                  "maxUpVelocityValue": 0, "maxDownVelocityValue": 0, "logicUnitDifficultyGroupCollection": groups}
    if custom:
        level_data.update({key: round(value, 2) for key, value in physics.items()})
    return level_data, [opener] + plain + [coin, final]


# Endless past its Hard group: rises that mix in the later worlds' signatures (pillars that bob
# and slide, narrow pillars, obstacles patrolling inside the gaps and hanging over them, wide
# gaps) at Endless's own physics and pace, each a little harsher than the one before. The last
# rise holds for the rest of the match: a good player gets through some of its units, and the
# better the player, the more. Each entry: (name, settings over BASE_LAST, units drawn, rangeLeap).
ENDLESS_RISES = [
    ("Moving", {"width": (4.5, 5.2), "moving": 0.35, "slide": 0.25, "patrol": 1, "patrol_room": 2.4,
                "wide": 0.2, "landing": 0.15}, 6, [4, 6]),
    ("Patrolled", {"width": (4.4, 5.2), "moving": 0.45, "slide": 0.3, "patrol": 1, "patrol_room": 1.8,
                   "ceiling": 1, "ceiling_room": 1.8, "wide": 0.25, "landing": 0.2, "step": 1.2}, 6, [4, 6]),
    ("Expert", {"width": (3.8, 4.4), "moving": 0.7, "slide": 0.5, "patrol": 2, "patrol_room": 1.2,
                "ceiling": 1, "ceiling_room": 1.2, "wide": 0.45, "landing": 0.3, "step": 1.4,
                "pillars": (3, 5)}, 8, None),
]


def endless_rise_units():
    """The units of the rises, drawn from a generator of their own so that the shared units
    above stay as they are."""
    r = random.Random("endless rises")
    rises = []
    for name, overrides, count, leap in ENDLESS_RISES:
        s = dict(BASE_LAST, pace=1.0, gravity=1.0)
        s.update(overrides)
        physics = physics_of(s)
        rises.append((leap, [world_unit(r, "Logic Unit Endless %s %d" % (name, n), s, physics)
                             for n in range(count)]))
    return rises


def endless_level(index, units, rises):
    groups = []
    for tier, name in ((0, "Easy"), (1, "Medium"), (2, "Hard")):
        candidates = by_name(units, "Logic Unit %s" % name) + [u["id"] for u in units
                                                              if u["id"].startswith("Logic Unit %s Coin" % name)]
        # The Hard group is soon mastered: a shorter stretch of it leads on to the rises.
        leap = [4, 8] if tier == 2 else [6, 10]
        groups.append({"rangeLeap": leap, "logicUnitLevelElementCollection": [element(u, [u]) for u in candidates]})
    groups[0]["logicUnitLevelElementCollection"].insert(0, element("Logic Unit Opener 2"))
    for leap, rise_units in rises:
        groups.append({"rangeLeap": leap or [1, 1],
                       "logicUnitLevelElementCollection": [element(u["id"], [u["id"]]) for u in rise_units]})
    return {"type": "LevelScriptable", "id": "Level Endless-%d" % index, "customPhysics": False, "gravity": 0,
            "frontForceModule": 0, "maxFrontVelocityValue": 0, "upForceModule": 0, "maxUpVelocityValue": 0,
            "maxDownVelocityValue": 0, "logicUnitDifficultyGroupCollection": groups}


def look(index, theme, sky_bottom, sky_top, pillar_colour):
    prefix = "Material %s" % index
    mats = [
        material(prefix + " Sky", sky_bottom, isSky=True, skyTopColor=sky_top),
        material(prefix + " Death Zone", DEATH_ZONES[theme][0], emission=DEATH_ZONES[theme][1]),
        material(prefix + " Parallax", "#ffffff"),
        material(prefix + " Pillar", pillar_colour),
        material(prefix + " Pillar Moving", MOVING_PILLARS[theme][0]),
        material(prefix + " Pillar Landing", MOVING_PILLARS[theme][1]),
        material(prefix + " Obstacle", OBSTACLE_COLOURS[sum(map(ord, str(index))) % len(OBSTACLE_COLOURS)],
                 emission="#400010"),
        material(prefix + " Coin", COIN_COLOUR, emission="#806000"),
    ]
    environment = {"type": "EnvironmentMaterialScriptable", "id": "Environment %s" % index,
                   "skyboxMaterial": mats[0]["id"], "deathZoneMaterial": mats[1]["id"],
                   "parallaxMaterial": mats[2]["id"], "pillarStandardMaterial": mats[3]["id"],
                   "pillarMovingOnMatchStartedMaterial": mats[4]["id"],
                   "pillarMovingOnPillarReachedMaterial": mats[5]["id"], "obstacleMaterial": mats[6]["id"],
                   "coinMaterial": mats[7]["id"]}
    return mats, environment


def backdrop(index, theme):
    units = []
    for n in range(2):
        units.append({"type": "ParallaxUnitScriptable", "id": "Parallax Unit %s %d" % (index, n),
                      "spriteCollection": {layer: "Sprite Parallax %s %d %s" % (theme, n, suffix)
                                           for layer, suffix in (("Furthest", "far"), ("Mid", "mid"),
                                                                 ("Closest", "near"))}})
    world = {
        "type": "ParallaxWorldScriptable", "id": "Parallax World %s" % index,
        "parallaxDataCollection": {
            "Furthest": {"xScale": 1.0, "yScale": 1.0, "firstElementPosition": [0, 6, 120], "tileValue": [96, 48]},
            "Mid": {"xScale": 1.0, "yScale": 1.0, "firstElementPosition": [0, 0, 80], "tileValue": [72, 36]},
            "Closest": {"xScale": 1.0, "yScale": 1.0, "firstElementPosition": [0, -6, 50], "tileValue": [56, 28]},
        },
        "parallaxUnitLevelElementCollection": [
            {"parallaxUnitScriptable": units[0]["id"], "parallaxUnitExclusionCollection": []},
            {"parallaxUnitScriptable": units[1]["id"], "parallaxUnitExclusionCollection": [units[1]["id"]]},
        ],
    }
    return units, world


def sprites():
    out = []
    folder = os.path.join(ROOT, "sprites", "parallax")
    for name in sorted(os.listdir(folder)):
        theme, unit_index, layer = name[:-4].split("-")
        out.append({"type": "Sprite", "id": "Sprite Parallax %s %s %s" % (theme, unit_index, layer),
                    "file": "sprites/parallax/" + name})
    return out


def world_asset(id_, names, look_index, price, levels, collectibles_to_own, background=None):
    return {"type": "WorldScriptable", "id": id_, "worldNameCollection": {"English": names[0], "French": names[1]},
            "uiElementBackground": background, "coinsToPay": price, "collectiblesToOwn": collectibles_to_own,
            "collectiblePercentAdVideoThreesold": 0.7, "coinPercentAdVideoThreesold": 0.7,
            "environmentMaterialScriptable": "Environment %s" % look_index,
            "environmentParallaxScriptable": "Parallax World %s" % look_index, "levelCollection": levels}


CHARACTERS = [
    # (name, acquisition, value, challenge, body colour, beak colour, wing colour, tuft). The first
    # coin bird costs 150, what the character offer before a level waits for (149 coins); the
    # dearest costs several worlds' worth of play.
    ("Pip", "Free", 0, None, "#ffd166", "#f77f00", "#ffb703", True),
    ("Blue Jay", "ByCoin", 150, None, "#4cc9f0", "#f8961e", "#4361ee", True),
    ("Robin", "ByCoin", 500, None, "#e76f51", "#f4a261", "#6d4c41", False),
    ("Mint", "ByCoin", 1200, None, "#80ed99", "#f9c74f", "#38b000", True),
    ("Cocoa", "ByCoin", 3000, None, "#8d6e63", "#ffca3a", "#5d4037", False),
    ("Flamingo", "ByAdVideoSeen", 0, None, "#ff8fab", "#2b2d42", "#fb6f92", True),
    ("Gold Finch", "ByChallenge", 0, "Challenge Golden Coins", "#ffe066", "#ff9f1c", "#000000", True),
    ("Runner", "ByChallenge", 0, "Challenge Endless Score", "#adb5bd", "#fca311", "#495057", False),
    ("Bouncer", "ByChallenge", 0, "Challenge Pillars", "#9b5de5", "#fee440", "#00bbf9", True),
    ("Phoenix", "ByChallenge", 0, "Challenge Revives", "#ff5400", "#ffbd00", "#ff0054", True),
    ("Owl", "ByChallenge", 0, "Challenge Expert", "#6c584c", "#dda15e", "#a98467", True),
    ("Ace", "ByChallenge", 0, "Challenge Perfect Landings", "#00f5d4", "#f15bb5", "#00bbf9", False),
    ("Wanderer", "ByChallenge", 0, "Challenge Levels", "#90be6d", "#f9844a", "#43aa8b", True),
]

CHALLENGES = [
    ("Challenge Golden Coins", "CollectAllTheGoldenCoinsInTheGame", 30,
     "Collect [Y] golden coins[EL]([X]/[Y])", "Récupère [Y] pièces d'or[EL]([X]/[Y])"),
    ("Challenge Endless Score", "ScoreXValueOrMoreInEndlessMode", 50,
     "Score [Y] in Endless[EL](best [X])", "Marque [Y] en Infini[EL](record [X])"),
    ("Challenge Pillars", "BounceOnXValuePillars", 500, "Bounce on [Y] pillars[EL]([X]/[Y])",
     "Rebondis sur [Y] piliers[EL]([X]/[Y])"),
    ("Challenge Revives", "ReviveLostBirdXValueTimes", 10, "Revive your bird [Y] times[EL]([X]/[Y])",
     "Ranime ton oiseau [Y] fois[EL]([X]/[Y])"),
    ("Challenge Expert", "ReachExpertLevels", 1, "Reach the expert worlds", "Atteins les mondes experts"),
    ("Challenge Perfect Landings", "ExecuteXValuePerfectLandings", 200, "Land perfectly [Y] times[EL]([X]/[Y])",
     "Atterris parfaitement [Y] fois[EL]([X]/[Y])"),
    ("Challenge Levels", "PlayXLevels", 40, "Complete [Y] levels[EL]([X]/[Y])", "Termine [Y] niveaux[EL]([X]/[Y])"),
]


# Parts are drawn for a bird of diameter 1 and scaled to the soft body's size (radius 1 in
# content/player/player-scene.json): a bird large enough to read at a glance next to its pillars.
BIRD_SIZE = 2.0


def character_assets(index, entry):
    name, acquisition, value, challenge, body, beak, wing, tuft = entry
    prefix = "Character %d" % index
    mats = [material(prefix + " Body", body), material(prefix + " Beak", beak), material(prefix + " Wing", wing),
            material(prefix + " Eye", "#1b1b1b")]
    part = lambda mesh, mat, pos, rot, scale: {"mesh": mesh, "material": mat,
                                                "position": [round(BIRD_SIZE * v, 4) for v in pos], "rotation": rot,
                                                "scale": [round(BIRD_SIZE * v, 4) for v in scale]}
    parts = {
        "Body": part("Mesh Sphere", mats[0]["id"], [0, 0, 0], [0, 0, 0], [1.0, 0.92, 1.0]),
        "Beak": part("Mesh Cone", mats[1]["id"], [0.55, 0.05, 0], [0, 0, -90], [0.28, 0.4, 0.28]),
        "LeftWing": part("Mesh Sphere", mats[2]["id"], [-0.1, -0.05, 0.48], [0, 0, 20], [0.55, 0.28, 0.12]),
        "RightWing": part("Mesh Sphere", mats[2]["id"], [-0.1, -0.05, -0.48], [0, 0, 20], [0.55, 0.28, 0.12]),
        "LeftEye": part("Mesh Sphere", mats[3]["id"], [0.32, 0.28, 0.3], [0, 0, 0], [0.14, 0.16, 0.14]),
        "RightEye": part("Mesh Sphere", mats[3]["id"], [0.32, 0.28, -0.3], [0, 0, 0], [0.14, 0.16, 0.14]),
    }
    if tuft:
        parts["Tuft"] = part("Mesh Cone", mats[2]["id"], [-0.05, 0.55, 0], [0, 0, 15], [0.18, 0.35, 0.18])
    levels = []
    for level, (start, size) in enumerate(((body, 1.0), (wing, 1.3), ("#ffffff", 1.7))):
        levels.append({"colorOverLifeTimeGradient": [{"time": 0, "color": start}, {"time": 1, "color": start + "00"}],
                       "sizeCurveMultiplier": size})
    # The tile pictures are drawn by make_ui_art.py: the icon from this character's colours.
    character = {"type": "CharacterScriptable", "id": "%s %s" % (prefix, name), "uiIcon": "character/%d" % index,
                 "buttonSprite": "tile/character", "selectedButtonSprite": "tile/character-selected",
                 "acquisitionType": acquisition, "valueToUnlock": value,
                 "challengeToFace": challenge, "characterPartCollection": parts, "trailTemplate": "Template Trail",
                 "particleOnLandingDataCollection": levels}
    return mats, character


TEMPLATES = [
    ("Template Pillar Initial", "pillar"),
    ("Template Pillar", "pillar"),
    ("Template Pillar Final", "pillar"),
    ("Template Obstacle 1", "obstacle"),
    ("Template Obstacle 2", "obstacle"),
    # Names holding 3..9 or 10 mark obstacles whose "Body (1)" part wears the special material.
    ("Template Obstacle 3", "obstacle"),
    ("Template Obstacle 4", "obstacle"),
    ("Template Coin", "coin"),
    ("Template Parallax Furthest", "parallaxTile"),
    ("Template Parallax Mid", "parallaxTile"),
    ("Template Parallax Closest", "parallaxTile"),
    ("Template Trail", "trail"),
]
MESHES = ["Box", "Sphere", "Capsule", "Cylinder", "Cone", "RoundedBox", "Pillar", "Coin"]


def main():
    write("templates/templates.json", [{"type": "ObjectTemplate", "id": t, "kind": k} for t, k in TEMPLATES] +
          [{"type": "Mesh", "id": "Mesh " + m, "shape": m} for m in MESHES] +
          [material("Material Obstacle Special", "#fca311", emission="#603000")])
    units = build_units()
    write("level/logic-units.json", units)
    write("level/effects.json", EFFECTS)
    write("sprites/parallax.json", sprites())

    story_world_ids = []
    world_unit_ids = []
    for w, (en, fr, theme, sky_bottom, sky_top, pillar_colour, price) in enumerate(STORY_WORLDS):
        mats, environment = look(w, theme, sky_bottom, sky_top, pillar_colour)
        parallax_units, parallax_world = backdrop(w, theme)
        if w == 0:
            levels = [story_level(w, level, units) for level in range(8)]
        else:
            made = [world_level(w, level) for level in range(8)]
            levels = [level for level, _ in made]
            own_units = [u for _, level_units in made for u in level_units]
            write("level/units/world-%02d.json" % w, own_units)
            world_unit_ids.extend(u["id"] for u in own_units)
        world_id = "World %d" % w
        story_world_ids.append(world_id)
        to_own = GOLDEN_COINS_TO_OWN.get(w, 0)
        # The levels view's tiles, drawn in the world's colours by make_ui_art.py.
        world = world_asset(world_id, (en, fr), w, price, [l["id"] for l in levels], to_own, "tile/world-%02d" % w)
        write("worlds/world-%02d.json" % w, mats + [environment] + parallax_units + [parallax_world] + levels + [world])

    en, fr, theme, sky_bottom, sky_top, pillar_colour = ENDLESS_WORLD
    mats, environment = look("Endless", theme, sky_bottom, sky_top, pillar_colour)
    parallax_units, parallax_world = backdrop("Endless", theme)
    rises = endless_rise_units()
    rise_units = [u for _, group in rises for u in group]
    write("level/units/endless.json", rise_units)
    world_unit_ids.extend(u["id"] for u in rise_units)
    levels = [endless_level(i, units, rises) for i in range(8)]
    world = world_asset("World Endless", (en, fr), "Endless", 0, [l["id"] for l in levels], 0)
    write("worlds/world-endless.json", mats + [environment] + parallax_units + [parallax_world] + levels + [world])

    challenge_assets = [{"type": "ChallengeScriptable", "id": c[0], "challengeType": c[1], "valueToReach": c[2],
                         "uiDescriptionCollection": {"English": c[3], "French": c[4]}} for c in CHALLENGES]
    write("screens/challenges.json", challenge_assets)

    character_files = []
    for i, entry in enumerate(CHARACTERS):
        mats, character = character_assets(i, entry)
        character_files += mats + [character]
    write("player/characters.json", character_files)

    parallax_ids = ["Parallax World %d" % w for w in range(len(STORY_WORLDS))] + ["Parallax World Endless"]
    parallax_unit_ids = ["Parallax Unit %s %d" % (w, n) for w in list(range(len(STORY_WORLDS))) + ["Endless"]
                         for n in range(2)]
    game_state = {
        "type": "SensibleDataOnClientSettings", "id": "Game State", "languageSettings": "Language Settings",
        "collectibleNotTakenSprite": None, "collectibleTakenSprite": None, "worldCollection": story_world_ids,
        "endlessWorldCollection": ["World Endless"],
        "logicUnitCollection": [u["id"] for u in units] + world_unit_ids,
        "parallaxWorldCollection": parallax_ids, "parallaxUnitCollection": parallax_unit_ids,
        "characterCollection": [c["id"] for c in character_files if c["type"] == "CharacterScriptable"],
        "challengeCollection": {c[1]: c[0] for c in CHALLENGES},
    }
    write("match/game-state.json", game_state)

    default_progress = {
        "type": "SensibleDataOnServerSettings", "id": "Default Progress", "offline": True,
        "general": {"currentVersion": 1, "matchesCompleted": 0, "revivesUsed": 0, "pillarsReached": 0,
                    "perfectLandingsDone": 0, "bestEndlessScore": 0, "totalLevelCoinsCollected": 0,
                    "expertLevelsReached": False, "systemLanguage": "English", "currentCoins": 0, "currentWorld": 0,
                    "currentGameType": "Story", "currentLevel": 0, "currentCharacter": 0},
        "characterCollection": [i == 0 for i in range(len(CHARACTERS))],
        "worldCollection": [{"bought": w == 0, "levelCollection": [0] * 8} for w in range(len(STORY_WORLDS))],
        "challengeCollection": {c[1]: False for c in CHALLENGES},
        "userFeedbackCollection": {"Music": True, "SoundEffect": True, "Vibration": True},
    }
    write("save/default-progress.json", default_progress)
    print("wrote %d logic units, %d story worlds, %d characters" % (len(units), len(STORY_WORLDS), len(CHARACTERS)))


if __name__ == "__main__":
    main()
