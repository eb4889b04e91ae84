#!/usr/bin/env python3
"""Writes the levels view, content/ui/levels.json: one page per Story world (as many as
generate_content.py's STORY_WORLDS) of eight level tiles, the locked panel over them, the page
buttons, the close button and the tutorial's hand.

The pages are all authored at the same place; the game lays them side by side, one viewport width
apart (LevelsViewManager). Element names are the agreed ones (see game/screens/LevelsViewBinding).
One element per line, its children below it, so the file reads and compares well.

Run from anywhere: python3 tools/content/make_levels_view.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from generate_content import STORY_WORLDS  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "content", "ui", "levels.json")

LEVELS_PER_WORLD = 8
COLUMNS = 2
TILE_SIZE = [440, 250]
COLUMN_X = [-240, 240]  # tile centres from the page's middle
# The grid and its locked panel are centred on the page, so a taller screen's extra height splits
# above and below them instead of leaving one empty band under the grid.
FIRST_ROW_Y = 439  # tile centres from the page's middle
ROW_PITCH = 300
LOCKED_PANEL_Y = -30  # from the page's middle
LOCKED_PANEL_SIZE = [1015, 1212]  # a margin round the grid
# The page's middle, as a fraction of the view's height (WorldPages spans 0.13 to 0.9).
PAGE_MIDDLE = 0.515
COIN_PITCH = 90
BACKDROP = "#0b1a33d9"
PANEL = "#0b1a33eb"
CLEAR = "#00000000"


def label(name, anchor, position, size, font, text=None, key=None, colour="#ffffff", **extra):
    element = {"name": name, "kind": "label", "anchor": anchor, "position": position, "size": size,
               "fontSize": font, "color": colour}
    if key is not None:
        element["textKey"] = key
    else:
        element["text"] = text if text is not None else ""
    element.update(extra)
    return element


def image(name, sprite, anchor, position, size, colour="#ffffff", **extra):
    element = {"name": name, "kind": "image", "anchor": anchor, "position": position, "size": size,
               "sprite": sprite, "color": colour, "raycastTarget": False}
    element.update(extra)
    return element


def button(name, anchor, position, size, colour, children, **extra):
    element = {"name": name, "kind": "button", "anchor": anchor, "position": position, "size": size,
               "sprite": "button/rounded", "image": "sliced", "color": colour, "children": children}
    element.update(extra)
    return element


def tile(world, level):
    row, column = divmod(level, COLUMNS)
    coins = [image("LevelTileCoin %d" % k, "icon/coin-empty", [0.5, 0.5], [(k - 1) * COIN_PITCH, -58], [76, 76])
             for k in range(3)]
    return {"name": "LevelTile %d:%d" % (world, level), "kind": "button", "anchor": [0.5, 0.5],
            "position": [COLUMN_X[column], FIRST_ROW_Y - row * ROW_PITCH], "size": TILE_SIZE,
            "sprite": "tile/world-%02d" % world, "image": "sliced", "color": "#ffffff",
            "children": [label("LevelTileValue", [0.5, 0.5], [0, 42], [400, 90], 60)] + coins}


def locked_panel():
    price = {"name": "WorldPriceGroup", "kind": "empty", "anchor": [0.5, 0.5], "position": [0, 130],
             "size": [600, 120], "group": {},
             "children": [image("WorldPriceCoin", "icon/coin", [0.5, 0.5], [-110, 0], [100, 100]),
                          label("WorldPriceValue", [0.5, 0.5], [-40, 0], [320, 100], 76, "0",
                                pivot=[0, 0.5], alignment=[0, 0.5])]}
    golden = {"name": "WorldGoldenGroup", "kind": "empty", "anchor": [0.5, 0.5], "position": [0, -10],
              "size": [600, 120], "group": {},
              "children": [image("WorldGoldenIcon", "icon/golden-coins", [0.5, 0.5], [-110, 0], [110, 110]),
                           label("WorldGoldenValue", [0.5, 0.5], [-40, 0], [320, 100], 64, "0/0",
                                 pivot=[0, 0.5], alignment=[0, 0.5])]}
    buy = button("BuyWorldButton", [0.5, 0.5], [0, -190], [660, 170], "#5fd068",
                 [label("BuyWorldText", [0.5, 0.5], [0, 0], [600, 100], 54, key="Unlock world text")])
    video = {"name": "WorldVideoGroup", "kind": "empty", "anchor": [0.5, 0.5], "position": [0, -390],
             "size": [700, 150], "group": {},
             "children": [button("WorldVideoButton", [0.5, 0.5], [0, 0], [700, 150], "#5ec4e6",
                                 [image("WorldVideoIcon", "icon/video", [0, 0.5], [60, 0], [80, 80]),
                                  label("WorldVideoText", [0.5, 0.5], [50, 0], [560, 80], 28,
                                        key="Unlock video text")])]}
    return {"name": "LockedPanel", "kind": "image", "anchor": [0.5, 0.5], "position": [0, LOCKED_PANEL_Y],
            "size": LOCKED_PANEL_SIZE,
            "sprite": "panel/rounded", "image": "sliced", "color": PANEL, "raycastTarget": True, "group": {},
            "children": [image("LockIcon", "icon/lock", [0.5, 1], [0, -170], [190, 190], "#ffffffd0"),
                         label("LockedTitle", [0.5, 1], [0, -330], [800, 100], 64, key="Locked text",
                               colour="#ffe37a"),
                         price, golden, buy, video]}


def page(world):
    return {"name": "WorldPage %d" % world, "kind": "empty", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "children": [label("WorldNameValue", [0.5, 1], [0, -80], [960, 110], 72, colour="#ffe37a")] +
                        [tile(world, level) for level in range(LEVELS_PER_WORLD)] +
                        [{"name": "PageBlocker", "kind": "image", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "color": CLEAR, "raycastTarget": False},
                         locked_panel()]}


def page_button(name, icon, x):
    return button(name, [0.5, 0], [x, 125], [180, 180], "#ffffff33",
                  [image(name.replace("Button", "Icon"), icon, [0.5, 0.5], [0, 0], [110, 110])])


def document():
    pages = {"name": "WorldPages", "kind": "image", "anchorMin": [0, 0.13], "anchorMax": [1, 0.9], "color": CLEAR,
             "mask": True,
             "children": [{"name": "WorldPagesContent", "kind": "empty", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "children": [page(w) for w in range(len(STORY_WORLDS))]}]}
    close = button("LevelsCloseButton", [1, 1], [-110, -110], [150, 150], "#ffffff33",
                   [image("LevelsCloseIcon", "icon/close", [0.5, 0.5], [0, 0], [90, 90])],
                   behaviour={"type": "MenuButtonManager"})
    # The hand's fingertip (its pivot) rests on the lower right of the unlock button, placed from the
    # page's middle as the locked panel is.
    hand = {"name": "LevelsHand", "kind": "image", "anchor": [0.5, PAGE_MIDDLE], "pivot": [0.48, 0.89],
            "position": [220, LOCKED_PANEL_Y - 259],
            "size": [190, 190], "sprite": "icon/hand", "color": "#ffffff", "raycastTarget": False,
            "behaviour": {"type": "TutorialLevelsHandManager", "scaleMultiplier": 1.2, "loopDuration": 0.45,
                          "startingDelay": 0.3, "loopType": "Yoyo", "easeType": "InOutSine"}}
    view = {"name": "LevelsView", "kind": "image", "anchorMin": [0, 0], "anchorMax": [1, 1], "color": BACKDROP,
            "raycastTarget": True, "view": {"kind": "view", "show": 0.25, "hide": 0.2},
            "behaviour": {"type": "LevelsViewManager", "collectibleTaken": "icon/coin",
                          "collectibleNotTaken": "icon/coin-empty", "videoUnlocksWorld": True},
            "children": [label("LevelsTitle", [0.5, 1], [0, -110], [520, 100], 72, key="Levels text"),
                         pages,
                         page_button("PreviousPageButton", "icon/previous", -390),
                         page_button("NextPageButton", "icon/next", 390),
                         close, hand]}
    return {"type": "UiDocument", "id": "ui/levels", "canvas": "Levels Canvas", "sortOrder": 31, "elements": [view],
            "navigation": [{"view": "LevelsView", "showOn": ["Levels View Opened"],
                            "hideOn": ["Menu View Opened", "Level Load"]}]}


def dump(element, depth):
    pad = " " * depth
    children = element.get("children")
    head = {k: v for k, v in element.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False)
    if not children:
        return pad + text
    inner = ",\n".join(dump(child, depth + 1) for child in children)
    return pad + text[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"


def main():
    doc = document()
    head = {k: v for k, v in doc.items() if k not in ("elements", "navigation")}
    lines = [json.dumps(head, ensure_ascii=False)[:-1] + ', "elements": [']
    lines.append(",\n".join(dump(e, 1) for e in doc["elements"]))
    lines.append('], "navigation": ' + json.dumps(doc["navigation"], ensure_ascii=False) + "}")
    with open(OUT, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    json.loads(open(OUT, encoding="utf-8").read())
    print("wrote ui/levels.json (%d world pages)" % len(STORY_WORLDS))


if __name__ == "__main__":
    main()
