#!/usr/bin/env python3
"""Draws the UI pictures: icons, nine-slice panels and buttons, progress bars, badges and the
"Perfect!" ribbon in English and French, laid out in one atlas.

Icons, panels, buttons, bars and level badges are white on transparent (the UI tints them); the
coin, the notification dot and the ribbons keep their own colours. Each picture is a short drawing
function below, in a 128-unit grid for the icons (x right, y down, origin top-left); the look is
set by the constants at the top.

Output: content/sprites/ui/ui.png (the atlas) and content/sprites/ui.json, one "Sprite" asset per
picture: its atlas file, pixel rect in the atlas (x, y from the top-left), nine-slice border
(left, right, top, bottom in pixels, 0 = not sliced) and pivot ([x, y] in the rect, 0..1,
(0, 0) bottom-left). Every picture has 2 pixels of its own edge repeated around it in the atlas,
so bilinear filtering never reads a neighbour. The output is the same bytes on every run.

Run from anywhere: python3 tools/content/make_ui_art.py [--sheet /tmp/ui-sheet.png]
--sheet also writes a contact sheet (every picture on a dark and a light ground, the nine-slices
stretched to several sizes) for checking by eye; it is not content.
"""

import json
import math
import os
import sys
import time
from multiprocessing import Pool

from png import write_png
from sdf import (Canvas, Polygons, Shape, arc, circle, ellipse, hex_colour, inset_convex, intersect, mirror_x,
                 offset, outline, polygon, rect, regular_star, rotate, stroke, subtract, translate, union, vertical)
from ttf import Font, text_outline

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
ATLAS_FILE = "sprites/ui/ui.png"
JSON_FILE = "sprites/ui.json"
FONT_FILE = os.path.join(CONTENT, "fonts", "Comfortaa-Bold.ttf")

# ----------------------------------------------------------------------------- the look

WHITE = (1.0, 1.0, 1.0, 1.0)
# Shades of white for the parts of tinted pictures that read darker once tinted (button lips,
# the inset of a bar): the tint times this value.
LIP_SHADE = (0.74, 0.74, 0.78, 1.0)
INSET_SHADE = (0.80, 0.80, 0.84, 1.0)
SHADOW = hex_colour("#1b1f3b", 0.32)

COIN_FACE_TOP, COIN_FACE_BOTTOM = hex_colour("#ffe371"), hex_colour("#ffc21f")
COIN_RIM_TOP, COIN_RIM_BOTTOM = hex_colour("#ffb81c"), hex_colour("#e08a00")
COIN_MARK = hex_colour("#f0a400")
COIN_SHINE = (1.0, 1.0, 1.0, 0.55)

DOT_RED = hex_colour("#ff3b5c")

RIBBON_TOP, RIBBON_BOTTOM = hex_colour("#ff6f91"), hex_colour("#ec2d5c")
RIBBON_STITCH = hex_colour("#ffffff", 0.45)
RIBBON_TAIL = hex_colour("#d42452")
RIBBON_FOLD = hex_colour("#8f1238")
TEXT_TOP, TEXT_BOTTOM = hex_colour("#ffffff"), hex_colour("#fff1c9")
TEXT_EDGE = hex_colour("#8f1238")
SPARKLE = hex_colour("#ffd23f")

ICON = 128  # icon size in pixels
STROKE = 16  # line weight of the line icons
CUT = 8  # clear gap on each side of the slash of the "off" icons

PANEL_RADIUS = 40  # corner radius of the panels
BUTTON_RADIUS = 32  # corner radius of the button body
LIP = 10  # height of the darker lip under a button or a level badge
MARGIN = 2  # transparent pixels around the edge of sliced pictures, so edges are smooth in the texture
MIDDLE = 12  # stretchable middle of the sliced pictures
SHADOW_OFFSET = 10  # drop shadow: distance below the panel
SHADOW_SOFT = 14  # drop shadow: fade half-width
BAR_HEIGHT = 48  # progress bar thickness
BADGE = 128  # level badge size
BADGE_RING = 10  # outline thickness of the outlined level badge
DOT = 40  # notification dot size

RIBBON_W, RIBBON_H = 560, 232  # the "Perfect!" badge picture
RIBBON_ARC = 720.0  # radius of the arch the ribbon and its word follow
RIBBON_BAND = 104.0  # height of the band that carries the word
RIBBON_HALF = 196.0  # half the length of the band along the arch
RIBBON_TAIL_LENGTH = 64.0
RIBBON_TAIL_BAND = 88.0  # height of the tails
RIBBON_TAIL_DROP = 22.0  # the tails hang this far below the band
RIBBON_FOLD_WIDTH = 30.0
RIBBON_NOTCH = 24.0
RIBBON_TEXT_SIZE = 76.0  # pixels per em; shrunk when a word is longer than the band allows
RIBBON_TEXT_EDGE = 5.0  # outline of the word
PERFECT = {"en": "Perfect!", "fr": "Parfait !"}  # the game's own texts ("Perfect text")

PAD = 2  # pixels of edge extrusion around each picture in the atlas
ATLAS_WIDTH = 1024

# ----------------------------------------------------------------------------- the pictures

SPRITES = []


class Sprite:
    def __init__(self, name, width, height, border, pivot, draw):
        self.name, self.width, self.height = name, width, height
        self.border, self.pivot, self.draw = border, pivot, draw


def sprite(name, width=ICON, height=ICON, border=(0, 0, 0, 0), pivot=(0.5, 0.5)):
    def register(draw):
        SPRITES.append(Sprite(name, width, height, border, pivot, draw))
        return draw
    return register


def slash_cut(shape):
    """The shape with the "off" slash across it: a clear gap, then the slash itself."""
    line = ((24.0, 24.0), (104.0, 104.0))
    gap = stroke(line, STROKE * 0.75 + 2 * CUT)
    return union(subtract(shape, gap), stroke(line, STROKE * 0.75))


@sprite("icon/coin")
def draw_coin(cv):
    """A gold coin: a darker rim, a bright face, an engraved ring and star, a shine at top left."""
    cv.fill(circle(64, 64, 58), vertical(6, COIN_RIM_TOP, 122, COIN_RIM_BOTTOM))
    cv.fill(circle(64, 62, 49), vertical(13, COIN_FACE_TOP, 111, COIN_FACE_BOTTOM))
    cv.fill(outline(circle(64, 62, 40), 3.0), COIN_MARK)
    cv.fill(offset(polygon(regular_star(64, 64, 22, 10)), 2.5), COIN_MARK)
    cv.fill(subtract(circle(64, 62, 45), circle(67, 65, 45)), COIN_SHINE)


@sprite("icon/coin-empty")
def draw_coin_empty(cv):
    """A coin not taken yet: the coin's ring and star as a white outline, for tinting."""
    cv.fill(outline(circle(64, 64, 52), 10), WHITE)
    cv.fill(offset(polygon(regular_star(64, 66, 24, 11)), 3), WHITE)


@sprite("icon/pause")
def draw_pause(cv):
    """Two rounded bars."""
    for x in (44, 84):
        cv.fill(rect(x - 11, 28, x + 11, 100, 8), WHITE)


@sprite("icon/play")
def draw_play(cv):
    """A triangle pointing right with rounded corners, set a little right of centre so it looks centred."""
    corner = 9
    cv.fill(offset(polygon(inset_convex([(38, 22), (106, 64), (38, 106)], corner)), corner), WHITE)


@sprite("icon/restart")
def draw_restart(cv):
    """A circular arrow turning clockwise, its head closing the gap at the top."""
    cx, cy, r = 64.0, 67.0, 36.0
    start, sweep = math.radians(-28), math.radians(298)
    cv.fill(arc(cx, cy, r, start, sweep, STROKE), WHITE)
    end = start + sweep
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # direction of travel at the end of the line
    nx, ny = math.cos(end), math.sin(end)
    head = [(ex + tx * 26, ey + ty * 26), (ex + nx * 20, ey + ny * 20), (ex - nx * 20, ey - ny * 20)]
    cv.fill(offset(polygon(inset_convex(head, 3)), 3), WHITE)


@sprite("icon/home")
def draw_home(cv):
    """A house: a roof with rounded eaves over a walled body with an arched door."""
    roof = offset(polygon(inset_convex([(64, 14), (116, 62), (12, 62)], 6)), 6)
    body = rect(28, 50, 100, 110, 10)
    door = union(rect(52, 76, 76, 120, 0), circle(64, 78, 12))
    cv.fill(subtract(union(roof, body), door), WHITE)


def teardrop(cx, cy, r, tip_x, tip_y, steps=24):
    """A drop: a circle drawn out to a point, as polygon vertices."""
    d = math.hypot(tip_x - cx, tip_y - cy)
    toward = math.atan2(tip_y - cy, tip_x - cx)
    half = math.acos(r / d)
    out = [(tip_x, tip_y)]
    for i in range(steps + 1):
        a = toward + half + i * (2.0 * math.pi - 2.0 * half) / steps
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


@sprite("icon/characters")
def draw_characters(cv):
    """The bird, side on: a round body with a tuft, a beak, an eye and a wing set off by a thin gap."""
    body = circle(60, 70, 38)
    tuft = union(ellipse(50, 32, 6, 12, math.radians(-28)), ellipse(61, 30, 6, 12, math.radians(8)))
    beak = offset(polygon(inset_convex([(94, 56), (120, 69), (94, 82)], 3)), 3)
    eye = circle(76, 60, 6.5)
    wing = polygon(teardrop(60, 84, 12, 33, 73))
    cv.fill(union(subtract(union(body, tuft, beak), eye, offset(wing, 4.5)), wing), WHITE)


@sprite("icon/levels")
def draw_levels(cv):
    """A two-by-two grid of rounded tiles."""
    for x in (22, 68):
        for y in (22, 68):
            cv.fill(rect(x, y, x + 38, y + 38, 10), WHITE)


@sprite("icon/options")
def draw_options(cv):
    """A gear of eight rounded teeth around a hole."""
    teeth = [rotate(rect(55, 10, 73, 34, 4), 64, 64, i * math.pi / 4.0) for i in range(8)]
    gear = union(circle(64, 64, 38), *teeth)
    cv.fill(subtract(gear, circle(64, 64, 15)), WHITE)


def speaker(dx=0.0):
    box = rect(18 + dx, 48, 44 + dx, 80, 5)
    cone = offset(polygon(inset_convex([(36 + dx, 48), (66 + dx, 24), (66 + dx, 104), (36 + dx, 80)], 5)), 5)
    return union(box, cone)


@sprite("icon/sound")
def draw_sound(cv):
    """A speaker sending two waves."""
    waves = [arc(62, 64, r, math.radians(-42), math.radians(84), 10) for r in (22, 42)]
    cv.fill(union(speaker(-2), *waves), WHITE)


@sprite("icon/sound-off")
def draw_sound_off(cv):
    """The speaker, silent: a cross where the waves were."""
    cross = union(stroke([(84, 50), (112, 78)], 12), stroke([(112, 50), (84, 78)], 12))
    cv.fill(union(speaker(-2), cross), WHITE)


def notes():
    heads = union(ellipse(38, 94, 16, 12, math.radians(-22)), ellipse(90, 82, 16, 12, math.radians(-22)))
    stems = union(rect(45, 30, 54, 94), rect(97, 18, 106, 82))
    beam = polygon([(45, 26), (106, 12), (106, 32), (45, 46)])
    return union(heads, stems, beam)


@sprite("icon/music")
def draw_music(cv):
    """Two beamed notes."""
    cv.fill(notes(), WHITE)


@sprite("icon/music-off")
def draw_music_off(cv):
    """The notes, struck out."""
    cv.fill(slash_cut(notes()), WHITE)


def phone():
    return subtract(rect(42, 22, 86, 106, 11), rect(50, 32, 78, 88, 3), circle(64, 97, 4))


@sprite("icon/vibration")
def draw_vibration(cv):
    """A phone with a shaking zigzag on each side."""
    zig = [(26, 40), (16, 52), (26, 64), (16, 76), (26, 88)]
    left = stroke(zig, 7)
    cv.fill(union(phone(), left, mirror_x(left, 64)), WHITE)


@sprite("icon/vibration-off")
def draw_vibration_off(cv):
    """The phone, still, struck out."""
    cv.fill(slash_cut(phone()), WHITE)


@sprite("icon/close")
def draw_close(cv):
    """A cross of two rounded strokes."""
    cv.fill(union(stroke([(36, 36), (92, 92)], STROKE + 2), stroke([(92, 36), (36, 92)], STROKE + 2)), WHITE)


@sprite("icon/back")
def draw_back(cv):
    """An arrow pointing left."""
    shaft = stroke([(32, 64), (100, 64)], STROKE)
    head = stroke([(62, 32), (30, 64), (62, 96)], STROKE)
    cv.fill(union(shaft, head), WHITE)


@sprite("icon/lock")
def draw_lock(cv):
    """A padlock with a keyhole."""
    shackle = union(arc(64, 50, 22, math.pi, math.pi, 13), stroke([(42, 50), (42, 64)], 13),
                    stroke([(86, 50), (86, 64)], 13))
    body = rect(28, 58, 100, 112, 14)
    keyhole = union(circle(64, 80, 9), rect(60, 80, 68, 98, 3))
    cv.fill(union(shackle, subtract(body, keyhole)), WHITE)


@sprite("icon/video")
def draw_video(cv):
    """A screen playing a film, for the buttons that show a video."""
    screen = rect(16, 28, 112, 100, 16)
    play = offset(polygon(inset_convex([(54, 46), (84, 64), (54, 82)], 4)), 4)
    cv.fill(subtract(screen, play), WHITE)


@sprite("icon/star")
def draw_star(cv):
    """A plump five-pointed star with rounded tips."""
    cv.fill(offset(polygon(regular_star(64, 68, 50, 24)), 6), WHITE)


@sprite("icon/next")
def draw_next(cv):
    """A chevron pointing right."""
    cv.fill(stroke([(50, 28), (86, 64), (50, 100)], STROKE + 2), WHITE)


@sprite("icon/previous")
def draw_previous(cv):
    """A chevron pointing left."""
    cv.fill(stroke([(78, 28), (42, 64), (78, 100)], STROKE + 2), WHITE)


@sprite("icon/up")
def draw_up(cv):
    """A chevron pointing up."""
    cv.fill(stroke([(28, 78), (64, 42), (100, 78)], STROKE + 2), WHITE)


@sprite("icon/down")
def draw_down(cv):
    """A chevron pointing down."""
    cv.fill(stroke([(28, 50), (64, 86), (100, 50)], STROKE + 2), WHITE)


@sprite("icon/check")
def draw_check(cv):
    """A check mark."""
    cv.fill(stroke([(26, 66), (52, 92), (102, 38)], STROKE + 2), WHITE)


@sprite("icon/tap")
def draw_tap(cv):
    """A raised finger with the ripple of a tap above its tip."""
    finger = rect(53, 34, 75, 96, 11)
    hand = rect(38, 74, 98, 120, 20)
    cv.fill(union(finger, hand), WHITE)
    cv.fill(arc(64, 40, 28, math.pi + 0.6, math.pi - 1.2, 8), WHITE)


@sprite("icon/target")
def draw_target(cv):
    """A pillar's top seen from above with its centre ringed: where a perfect landing comes down."""
    cv.fill(outline(circle(64, 64, 54), 10), WHITE)
    cv.fill(outline(circle(64, 64, 30), 8), WHITE)
    cv.fill(circle(64, 64, 11), WHITE)


@sprite("icon/heart")
def draw_heart(cv):
    """A heart: the revive that brings the bird back once a run."""
    lobes = union(circle(44, 50, 28), circle(84, 50, 28))
    point = polygon([(18, 60), (110, 60), (64, 112)])
    cv.fill(offset(union(lobes, point), 2), WHITE)


PANEL = 2 * (MARGIN + PANEL_RADIUS) + MIDDLE
PANEL_BORDER = MARGIN + PANEL_RADIUS + 2


@sprite("panel/rounded", PANEL, PANEL, (PANEL_BORDER,) * 4)
def draw_panel(cv):
    """A white rounded panel."""
    cv.fill(rect(MARGIN, MARGIN, PANEL - MARGIN, PANEL - MARGIN, PANEL_RADIUS), WHITE)


SHADE_SIDE = SHADOW_SOFT + 4  # room for the shadow around the panel
SHADE_BOTTOM = SHADOW_SOFT + SHADOW_OFFSET + 4


@sprite("panel/rounded-shadow", PANEL + 2 * SHADE_SIDE, PANEL + SHADE_SIDE + SHADE_BOTTOM,
        (PANEL_BORDER + SHADE_SIDE, PANEL_BORDER + SHADE_SIDE, PANEL_BORDER + SHADE_SIDE,
         PANEL_BORDER + SHADE_BOTTOM))
def draw_panel_shadow(cv):
    """The rounded panel over a soft shadow that falls below it."""
    x0, y0 = SHADE_SIDE + MARGIN, SHADE_SIDE + MARGIN
    x1, y1 = SHADE_SIDE + PANEL - MARGIN, SHADE_SIDE + PANEL - MARGIN
    cv.fill(rect(x0 + 2, y0 + SHADOW_OFFSET, x1 - 2, y1 + SHADOW_OFFSET, PANEL_RADIUS), SHADOW, soft=SHADOW_SOFT)
    cv.fill(rect(x0, y0, x1, y1, PANEL_RADIUS), WHITE)


BUTTON_W = 2 * (MARGIN + BUTTON_RADIUS) + MIDDLE
BUTTON_H = BUTTON_W + LIP


@sprite("button/rounded", BUTTON_W, BUTTON_H,
        (MARGIN + BUTTON_RADIUS + 2, MARGIN + BUTTON_RADIUS + 2, MARGIN + BUTTON_RADIUS + 2,
         MARGIN + BUTTON_RADIUS + LIP + 2))
def draw_button(cv):
    """A rounded button body standing on a darker lip, so it reads as pressable once tinted."""
    cv.fill(rect(MARGIN, MARGIN + LIP, BUTTON_W - MARGIN, BUTTON_H - MARGIN, BUTTON_RADIUS), LIP_SHADE)
    cv.fill(rect(MARGIN, MARGIN, BUTTON_W - MARGIN, BUTTON_H - MARGIN - LIP, BUTTON_RADIUS), WHITE)


BAR_W = BAR_HEIGHT + 2 * MARGIN + MIDDLE
BAR_H = BAR_HEIGHT + 2 * MARGIN
BAR_BORDER = (BAR_H // 2, BAR_H // 2, BAR_H // 2, BAR_H // 2)


def pill(inset=0.0, dy=0.0):
    return rect(MARGIN + inset, MARGIN + inset + dy, BAR_W - MARGIN - inset, BAR_H - MARGIN - inset + dy,
                BAR_HEIGHT * 0.5 - inset)


@sprite("bar/back", BAR_W, BAR_H, BAR_BORDER)
def draw_bar_back(cv):
    """The trough of a progress bar: a pill with a shade along its inner top edge."""
    cv.fill(pill(), INSET_SHADE)
    cv.fill(intersect(pill(), pill(dy=5.0)), WHITE)


@sprite("bar/fill", BAR_W, BAR_H, BAR_BORDER)
def draw_bar_fill(cv):
    """The fill of a progress bar: a slightly shaded pill with a light band along its top."""
    cv.fill(pill(), (0.90, 0.90, 0.92, 1.0))
    band = rect(MARGIN + 14, MARGIN + 7, BAR_W - MARGIN - 14, MARGIN + 17, 5)
    cv.fill(band, (1.0, 1.0, 1.0, 0.8))


@sprite("badge/level", BADGE, BADGE + LIP, pivot=(0.5, (BADGE * 0.5 + LIP) / (BADGE + LIP)))
def draw_badge_level(cv):
    """A round badge for a level number, on a darker lip like the buttons; the pivot is the
    centre of its face, where the number goes."""
    r = BADGE * 0.5 - MARGIN
    cv.fill(circle(BADGE * 0.5, BADGE * 0.5 + LIP, r), LIP_SHADE)
    cv.fill(circle(BADGE * 0.5, BADGE * 0.5, r), WHITE)


@sprite("badge/level-outline", BADGE, BADGE)
def draw_badge_outline(cv):
    """A ring for a level number (levels not reached yet)."""
    r = BADGE * 0.5 - MARGIN - BADGE_RING * 0.5
    cv.fill(outline(circle(BADGE * 0.5, BADGE * 0.5, r), BADGE_RING), WHITE)


@sprite("dot/notification", DOT, DOT)
def draw_dot(cv):
    """A red dot in a white ring, to flag something new on a button."""
    c = DOT * 0.5
    cv.fill(circle(c, c, c - MARGIN), WHITE)
    cv.fill(circle(c, c, c - MARGIN - 4), DOT_RED)


# ----------------------------------------------------------------------------- the "Perfect!" ribbon

RIBBON_TOP_ROOM = 44.0  # pixels above the middle of the band, for the sparkles


def arch(u, v):
    """Ribbon space to picture pixels: u runs along the arch from its middle, v up from the
    band's centre line."""
    top = RIBBON_BAND * 0.5 + RIBBON_TOP_ROOM
    a = u / RIBBON_ARC
    r = RIBBON_ARC + v
    return (RIBBON_W * 0.5 + r * math.sin(a), top + RIBBON_ARC - r * math.cos(a))


def arch_polygon(points, steps=48):
    """A polygon given in ribbon space, its edges cut finely so they bend with the arch."""
    out = []
    for i in range(len(points)):
        (u0, v0), (u1, v1) = points[i], points[(i + 1) % len(points)]
        n = max(1, int(abs(u1 - u0) / 400.0 * steps))
        for s in range(n):
            t = s / n
            out.append(arch(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t))
    return out


def four_point_star(cx, cy, r):
    pts = []
    for i in range(8):
        a = i * math.pi / 4.0
        k = r if i % 2 == 0 else r * 0.3
        pts.append((cx + k * math.sin(a), cy - k * math.cos(a)))
    return pts


def draw_perfect(language):
    def draw(cv):
        half, band, tb = RIBBON_HALF, RIBBON_BAND * 0.5, RIBBON_TAIL_BAND * 0.5
        drop, fold, tail = RIBBON_TAIL_DROP, RIBBON_FOLD_WIDTH, RIBBON_TAIL_LENGTH
        for side in (-1.0, 1.0):
            def s(points):
                return [(side * u, v) for u, v in points]
            end = half + tail
            cv.fill(Polygons([arch_polygon(s([(half - fold, -tb - drop), (end, -tb - drop),
                                              (end - RIBBON_NOTCH, -drop), (end, tb - drop),
                                              (half - fold, tb - drop)]))]).shape(), RIBBON_TAIL)
            cv.fill(Polygons([arch_polygon(s([(half - fold, -band), (half, -band),
                                              (half - fold, -tb - drop)]))]).shape(), RIBBON_FOLD)
        top_y, bottom_y = arch(0, band)[1], arch(0, -band)[1]
        cv.fill(Polygons([arch_polygon([(-half, -band), (half, -band), (half, band), (-half, band)])]).shape(),
                vertical(top_y, RIBBON_TOP, bottom_y + 26, RIBBON_BOTTOM))
        for v in (band - 9.0, -band + 9.0):
            line = [arch(-half + 10 + i * (2 * half - 20) / 40.0, v) for i in range(41)]
            cv.fill(stroke(line, 2.0), RIBBON_STITCH)

        font = Font(FONT_FILE)
        polys, advance = text_outline(font, PERFECT[language], RIBBON_TEXT_SIZE)
        room = 2.0 * (half - 34.0)
        k = min(1.0, room / advance)
        ys = [y for p in polys for _, y in p]
        middle = (min(ys) + max(ys)) * 0.5
        word = [[arch((x - advance * 0.5) * k, -(y - middle) * k + 2.0) for x, y in p] for p in polys]
        letters = Polygons(word, reach=RIBBON_TEXT_EDGE + 8.0)
        glyphs = letters.shape()
        cv.fill(translate(offset(glyphs, RIBBON_TEXT_EDGE), 0, 4), (0.3, 0.0, 0.1, 0.35), soft=3.0)
        cv.fill(offset(glyphs, RIBBON_TEXT_EDGE), TEXT_EDGE)
        tb = glyphs.box
        cv.fill(glyphs, vertical(tb[1], TEXT_TOP, tb[3], TEXT_BOTTOM))

        for cx, cy, r in ((96, 36, 18), (462, 30, 22), (510, 74, 11), (50, 84, 10)):
            cv.fill(offset(polygon(four_point_star(cx, cy, r)), 1.5), SPARKLE)
    return draw


for _language in PERFECT:
    sprite("badge/perfect/" + _language, RIBBON_W, RIBBON_H)(draw_perfect(_language))


# ----------------------------------------------------------------------------- the challenge trophy

TROPHY = 160  # size of the completed-challenge trophy
TROPHY_HANDLE = hex_colour("#d98e00")
TROPHY_STAR = hex_colour("#fff4c4")


@sprite("badge/trophy", TROPHY, TROPHY)
def draw_trophy(cv):
    """A gold cup with two handles on a stepped foot and a star on its bowl: the popup's picture
    of a completed challenge that no character's icon stands for."""
    for cx in (40.0, 120.0):
        cv.fill(outline(circle(cx, 50, 18), 9), TROPHY_HANDLE)
    bowl = union(rect(32, 18, 128, 32, 6), intersect(ellipse(80, 30, 42, 62), rect(38, 24, 122, 96)))
    stem = union(rect(72, 88, 88, 116, 3), rect(54, 112, 106, 124, 4))
    foot = rect(44, 122, 116, 142, 6)
    cv.fill(union(stem, foot), vertical(88, COIN_RIM_TOP, 142, COIN_RIM_BOTTOM))
    cv.fill(bowl, vertical(18, COIN_FACE_TOP, 96, COIN_FACE_BOTTOM))
    cv.fill(subtract(intersect(ellipse(80, 30, 42, 62), rect(38, 32, 122, 96)), ellipse(87, 30, 42, 62)),
            COIN_SHINE)
    cv.fill(offset(polygon(regular_star(80, 58, 20, 9)), 2.0), TROPHY_STAR)
# ----------------------------------------------------------------------------- the levels view

# The level tiles wear their world's colours: the sky of the world's look (darkened, so the white
# level number reads on the lightest skies) over a lip of its standing pillars, as the look tables
# of generate_content.py give them.
sys.path.insert(0, HERE)
from generate_content import STORY_WORLDS  # noqa: E402

TILE_INK = hex_colour("#0b1a33")  # the darkening mixed into a tile's sky
TILE_RADIUS = 28
TILE_LIP = 12
TILE = 2 * (MARGIN + TILE_RADIUS) + MIDDLE
HAND_INK = hex_colour("#1b1f3b")  # the outline that keeps the white hand readable on any ground


def mix_colour(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def draw_level_tile(sky_bottom, sky_top, pillar):
    top = mix_colour(hex_colour(sky_top), TILE_INK, 0.30)
    bottom = mix_colour(hex_colour(sky_bottom), TILE_INK, 0.45)
    lip = mix_colour(hex_colour(pillar), TILE_INK, 0.35)
    height = TILE + TILE_LIP

    def draw(cv):
        cv.fill(rect(MARGIN, MARGIN + TILE_LIP, TILE - MARGIN, height - MARGIN, TILE_RADIUS), lip)
        body = rect(MARGIN, MARGIN, TILE - MARGIN, height - MARGIN - TILE_LIP, TILE_RADIUS)
        cv.fill(body, vertical(MARGIN, top, height - TILE_LIP, bottom))
        cv.fill(outline(body, 3.0), (1.0, 1.0, 1.0, 0.22))
    return draw


for _w, (_en, _fr, _theme, _sky_bottom, _sky_top, _pillar, _price) in enumerate(STORY_WORLDS):
    sprite("tile/world-%02d" % _w, TILE, TILE + TILE_LIP,
           (MARGIN + TILE_RADIUS + 2, MARGIN + TILE_RADIUS + 2, MARGIN + TILE_RADIUS + 2,
            MARGIN + TILE_RADIUS + TILE_LIP + 2))(draw_level_tile(_sky_bottom, _sky_top, _pillar))


def coin_at(cv, cx, cy, r):
    """The gold coin of icon/coin drawn at any place and size (its 128-unit drawing scaled)."""
    k = r / 58.0
    cv.fill(circle(cx, cy, r), vertical(cy - 58 * k, COIN_RIM_TOP, cy + 58 * k, COIN_RIM_BOTTOM))
    cv.fill(circle(cx, cy - 2 * k, 49 * k), vertical(cy - 51 * k, COIN_FACE_TOP, cy + 47 * k, COIN_FACE_BOTTOM))
    cv.fill(outline(circle(cx, cy - 2 * k, 40 * k), 3.0 * k), COIN_MARK)
    cv.fill(offset(polygon(regular_star(cx, cy, 22 * k, 10 * k)), 2.5 * k), COIN_MARK)


@sprite("icon/golden-coins")
def draw_golden_coins(cv):
    """Three golden coins in a heap: the level coins a world asks the player to own."""
    for cx, cy in ((40, 82), (88, 82), (64, 46)):
        coin_at(cv, cx, cy, 34)


def hand_shape():
    index = rect(52, 12, 72, 84, 10)
    folded = union(rect(70, 54, 88, 80, 9), rect(84, 60, 102, 84, 9))
    palm = rect(44, 64, 104, 116, 20)
    thumb = ellipse(40, 84, 11, 22, -0.6)
    return union(index, folded, palm, thumb)


# The fingertip is the pivot: the hand is placed by it, and pulses about it.
@sprite("icon/hand", pivot=(62.0 / ICON, 1.0 - 14.0 / ICON))
def draw_hand(cv):
    """A white hand pointing up with its index finger, outlined dark: the tutorial's hint."""
    cv.fill(offset(hand_shape(), 5), HAND_INK)
    cv.fill(hand_shape(), WHITE)
    cv.fill(stroke([(72, 66), (72, 80)], 2.5), (0.0, 0.0, 0.0, 0.18))
# ----------------------------------------------------------------------------- the characters screen
# Each character's tile icon is the bird drawn side on in its own part colours, read from the
# characters' content (content/player/characters.json), so a recoloured bird gets a matching icon
# on the next run. The tiles, the lock badge and the tutorial hand keep their own colours; the
# lock shade is white, for tinting.

CHARACTERS_FILE = os.path.join(CONTENT, "player", "characters.json")
CHARACTER_TILE_RADIUS = 30  # corner radius of a character tile
CHARACTER_TILE_LIP = 8  # the darker lip under a tile
CHARACTER_TILE_RING = 8  # the gold ring of the selected tile
CHARACTER_TILE = 2 * (MARGIN + CHARACTER_TILE_RADIUS) + MIDDLE
CHARACTER_TILE_H = CHARACTER_TILE + CHARACTER_TILE_LIP
CHARACTER_TILE_BORDER = (MARGIN + CHARACTER_TILE_RADIUS + 2, MARGIN + CHARACTER_TILE_RADIUS + 2, MARGIN + CHARACTER_TILE_RADIUS + 2,
               MARGIN + CHARACTER_TILE_RADIUS + CHARACTER_TILE_LIP + 2)
TILE_FACE_TOP, TILE_FACE_BOTTOM = hex_colour("#f4f8fd"), hex_colour("#dce7f5")
TILE_LIP_COLOUR = hex_colour("#a9b8d3")
TILE_GOLD_TOP, TILE_GOLD_BOTTOM = hex_colour("#ffe371"), hex_colour("#ffb81c")
TILE_SELECTED_FACE = hex_colour("#fff8e1")
LOCK_BADGE = 64
LOCK_GROUND = hex_colour("#1b1f3b")
HAND_SKIN, HAND_EDGE = hex_colour("#ffffff"), hex_colour("#1b1f3b")
BIRD_EYE_GLINT = (1.0, 1.0, 1.0, 0.9)


def character_looks():
    """(index, body, beak, wing, eye, has tuft) of every character, in catalogue order."""
    with open(CHARACTERS_FILE, encoding="utf-8") as source:
        assets = json.load(source)
    colours = {a["id"]: a["color"] for a in assets if a["type"] == "Material"}
    looks = []
    for a in (a for a in assets if a["type"] == "CharacterScriptable"):
        parts = a["characterPartCollection"]
        colour = lambda part: hex_colour(colours[parts[part]["material"]])
        looks.append((len(looks), colour("Body"), colour("Beak"), colour("LeftWing"), colour("LeftEye"),
                      "Tuft" in parts))
    return looks


def shade(colour, k):
    return (colour[0] * k, colour[1] * k, colour[2] * k, colour[3])


def draw_character_icon(body, beak, wing, eye, tuft):
    def draw(cv):
        """The bird side on: a round body with a darker rim, a beak, an eye with a glint, a wing
        and, for the birds that have one, a tuft."""
        if tuft:
            crest = union(ellipse(52, 30, 7, 15, math.radians(-26)), ellipse(64, 27, 7, 15, math.radians(10)))
            cv.fill(offset(crest, 3), shade(wing, 0.7))
            cv.fill(crest, wing)
        beak_shape = offset(polygon(inset_convex([(92, 54), (122, 68), (92, 84)], 3)), 3)
        cv.fill(offset(beak_shape, 3), shade(beak, 0.7))
        cv.fill(beak_shape, beak)
        cv.fill(circle(60, 70, 44), shade(body, 0.72))
        cv.fill(circle(60, 70, 40), vertical(30, body, 110, shade(body, 0.88)))
        cv.fill(subtract(circle(60, 70, 36), circle(64, 74, 36)), (1.0, 1.0, 1.0, 0.3))
        cv.fill(circle(78, 58, 8), eye)
        cv.fill(circle(80, 55, 2.8), BIRD_EYE_GLINT)
        wing_shape = polygon(teardrop(54, 86, 11, 24, 76))
        cv.fill(offset(wing_shape, 3), shade(wing, 0.7))
        cv.fill(wing_shape, wing)
    return draw


for _index, _body, _beak, _wing, _eye, _tuft in character_looks():
    sprite("character/%d" % _index)(draw_character_icon(_body, _beak, _wing, _eye, _tuft))


def tile_body(inset=0.0):
    return rect(MARGIN + inset, MARGIN + inset, CHARACTER_TILE - MARGIN - inset, CHARACTER_TILE_H - MARGIN - CHARACTER_TILE_LIP - inset,
                CHARACTER_TILE_RADIUS - inset)


@sprite("tile/character", CHARACTER_TILE, CHARACTER_TILE_H, CHARACTER_TILE_BORDER)
def draw_tile(cv):
    """A character tile: a pale rounded face on a darker lip."""
    cv.fill(rect(MARGIN, MARGIN + CHARACTER_TILE_LIP, CHARACTER_TILE - MARGIN, CHARACTER_TILE_H - MARGIN, CHARACTER_TILE_RADIUS), TILE_LIP_COLOUR)
    cv.fill(tile_body(), vertical(MARGIN, TILE_FACE_TOP, CHARACTER_TILE_H - CHARACTER_TILE_LIP, TILE_FACE_BOTTOM))


@sprite("tile/character-selected", CHARACTER_TILE, CHARACTER_TILE_H, CHARACTER_TILE_BORDER)
def draw_tile_selected(cv):
    """The tile of the character on display: a gold ring round a warm face."""
    cv.fill(rect(MARGIN, MARGIN + CHARACTER_TILE_LIP, CHARACTER_TILE - MARGIN, CHARACTER_TILE_H - MARGIN, CHARACTER_TILE_RADIUS), shade(TILE_GOLD_BOTTOM, 0.8))
    cv.fill(tile_body(), vertical(MARGIN, TILE_GOLD_TOP, CHARACTER_TILE_H - CHARACTER_TILE_LIP, TILE_GOLD_BOTTOM))
    cv.fill(tile_body(CHARACTER_TILE_RING), TILE_SELECTED_FACE)


@sprite("tile/shade", CHARACTER_TILE, CHARACTER_TILE_H, CHARACTER_TILE_BORDER)
def draw_tile_shade(cv):
    """The tile's whole shape in white: tinted dark and see-through, it dims a locked tile."""
    cv.fill(rect(MARGIN, MARGIN, CHARACTER_TILE - MARGIN, CHARACTER_TILE_H - MARGIN, CHARACTER_TILE_RADIUS), WHITE)


@sprite("tile/lock", LOCK_BADGE, LOCK_BADGE)
def draw_tile_lock(cv):
    """A padlock on a dark round badge, for the corner of a locked tile."""
    c = LOCK_BADGE * 0.5
    cv.fill(circle(c, c, c - MARGIN), WHITE)
    cv.fill(circle(c, c, c - MARGIN - 3), LOCK_GROUND)
    shackle = union(arc(32, 27, 9, math.pi, math.pi, 6), stroke([(23, 27), (23, 33)], 6), stroke([(41, 27), (41, 33)], 6))
    body = rect(17, 30, 47, 50, 6)
    keyhole = union(circle(32, 39, 3.5), rect(30.5, 39, 33.5, 45, 1))
    cv.fill(union(shackle, subtract(body, keyhole)), WHITE)


@sprite("tutorial/hand")
def draw_tutorial_hand(cv):
    """A hand pointing down with its index finger, white with a dark edge so it reads on any ground."""
    fist = rect(30, 12, 92, 72, 24)
    finger = rect(50, 40, 72, 118, 11)
    curled = union(circle(80, 72, 10), circle(90, 64, 9))
    thumb = ellipse(30, 46, 11, 19, math.radians(-20))
    hand = union(fist, finger, curled, thumb)
    cv.fill(offset(hand, 5), HAND_EDGE)
    cv.fill(hand, HAND_SKIN)
    cv.fill(arc(80, 72, 10, math.radians(200), math.radians(120), 3), HAND_EDGE)
    cv.fill(stroke([(72, 50), (72, 76)], 3), HAND_EDGE)


# ----------------------------------------------------------------------------- atlas

def render(index):
    s = SPRITES[index]
    cv = Canvas(s.width, s.height)
    s.draw(cv)
    pixels = bytes(cv.to_rgba())
    if s.border == (0, 0, 0, 0) and not clear_edges(pixels, s.width, s.height):
        raise SystemExit("%s: the drawing touches the edge of its %dx%d picture" % (s.name, s.width, s.height))
    return index, pixels


def clear_edges(pixels, w, h):
    """Whether the outermost pixels are transparent: an unsliced picture must not be cut off."""
    edge = [(i, 0) for i in range(w)] + [(i, h - 1) for i in range(w)]
    edge += [(0, j) for j in range(h)] + [(w - 1, j) for j in range(h)]
    return all(pixels[(j * w + i) * 4 + 3] == 0 for i, j in edge)


def pack(sprites):
    """Skyline packing, tallest first (ties by name, so the layout is stable): each picture goes
    where it lies highest, then leftmost. Returns the top-left corner of each picture's pixels and
    the atlas height."""
    order = sorted(range(len(sprites)), key=lambda i: (-sprites[i].height, -sprites[i].width, sprites[i].name))
    skyline = [(0, 0, ATLAS_WIDTH)]  # (x, height used below, width) spans, left to right
    places = [None] * len(sprites)
    for i in order:
        w, h = sprites[i].width + 2 * PAD, sprites[i].height + 2 * PAD
        best = None
        for k, (x, _, _) in enumerate(skyline):
            if x + w > ATLAS_WIDTH:
                break
            top, reach, n = 0, 0, k
            while reach < w:
                top = max(top, skyline[n][1])
                reach = skyline[n][0] + skyline[n][2] - x
                n += 1
            if best is None or (top, x) < best[:2]:
                best = (top, x)
        top, x = best
        places[i] = (x + PAD, top + PAD)
        spans = []
        for sx, sy, sw in skyline:
            if sx < x:
                spans.append((sx, sy, min(sw, x - sx)))
            if sx + sw > x + w:
                start = max(sx, x + w)
                spans.append((start, sy, sx + sw - start))
        spans.append((x, top + h, w))
        spans.sort()
        skyline = []
        for span in spans:
            if skyline and skyline[-1][1] == span[1]:
                skyline[-1] = (skyline[-1][0], span[1], skyline[-1][2] + span[2])
            else:
                skyline.append(span)
    return places, max(sy for _, sy, _ in skyline)


def blit(atlas, width, pixels, w, h, at):
    """Copies a picture into the atlas with its edge pixels repeated PAD times around it."""
    ax, ay = at
    for j in range(-PAD, h + PAD):
        sj = min(max(j, 0), h - 1)
        row = pixels[sj * w * 4:(sj + 1) * w * 4]
        left, right = row[0:4] * PAD, row[-4:] * PAD
        start = ((ay + j) * width + ax - PAD) * 4
        atlas[start:start + (w + 2 * PAD) * 4] = left + row + right


def check(entries, width, height):
    """Every rect inside the atlas, apart from the others with their padding, sliced within itself."""
    names = set()
    boxes = []
    for e in entries:
        name, r, b = e["id"], e["rect"], e["border"]
        if name in names:
            raise SystemExit("two pictures named %s" % name)
        names.add(name)
        x, y, w, h = r["x"], r["y"], r["width"], r["height"]
        if x - PAD < 0 or y - PAD < 0 or x + w + PAD > width or y + h + PAD > height or w <= 0 or h <= 0:
            raise SystemExit("%s: rect %s and its padding leave the %dx%d atlas" % (name, r, width, height))
        if min(b.values()) < 0 or b["left"] + b["right"] > w or b["top"] + b["bottom"] > h:
            raise SystemExit("%s: border %s does not fit in %dx%d" % (name, b, w, h))
        if not all(0.0 <= p <= 1.0 for p in e["pivot"]):
            raise SystemExit("%s: pivot %s outside the rect" % (name, e["pivot"]))
        for other, (ox, oy, ow, oh) in boxes:
            if x - PAD < ox + ow + PAD and ox - PAD < x + w + PAD and y - PAD < oy + oh + PAD and oy - PAD < y + h + PAD:
                raise SystemExit("%s overlaps %s" % (name, other))
        boxes.append((name, (x, y, w, h)))


def entry(s, place):
    left, right, top, bottom = s.border
    return {
        "type": "Sprite",
        "id": s.name,
        "file": ATLAS_FILE,
        "rect": {"x": place[0], "y": place[1], "width": s.width, "height": s.height},
        "border": {"left": left, "right": right, "top": top, "bottom": bottom},
        "pivot": [s.pivot[0], s.pivot[1]],
    }


def write_json(path, entries):
    # One picture per line: easy to read and to compare between runs.
    lines = ["  " + json.dumps(e, ensure_ascii=False) for e in entries]
    with open(path, "w", encoding="utf-8") as out:
        out.write("[\n" + ",\n".join(lines) + "\n]\n")


# ----------------------------------------------------------------------------- world pictures

# The first level's hints stand in the game world, where a sprite draws its picture file whole:
# each of these is a PNG of its own (content/sprites/tutorial/), listed in sprites/tutorial.json,
# and never a piece of the atlas. They keep their own colours, with a dark edge so they read on
# the sky and on the pillars alike. Drawn in the icons' 128-unit grid and rendered at WORLD_SCALE.

WORLD_FOLDER = "sprites/tutorial"
WORLD_JSON_FILE = "sprites/tutorial.json"
WORLD_SCALE = 2
WORLD_EDGE = hex_colour("#1b1f3b", 0.9)
WORLD_EDGE_WIDTH = 5.0
TARGET_RING = hex_colour("#ffffff", 0.95)
TARGET_GOLD = hex_colour("#ffc21f")

WORLD_PICTURES = []


def world_picture(name, file):
    def register(draw):
        WORLD_PICTURES.append((name, file, draw))
        return draw
    return register


class ScaledCanvas:
    """A canvas drawn on in the 128-unit grid: shapes and paints are scaled up to its pixels."""

    def __init__(self, canvas, k):
        self.canvas, self.k = canvas, k

    def fill(self, shape, paint, soft=0.0, opacity=1.0):
        k = self.k
        scaled = Shape(lambda x, y: shape.d(x / k, y / k) * k, tuple(v * k for v in shape.box))
        scaled_paint = (lambda x, y: paint(x / k, y / k)) if callable(paint) else paint
        self.canvas.fill(scaled, scaled_paint, soft * k, opacity)


def edged(cv, shape, colour):
    """The shape in its colour over a dark edge around it."""
    cv.fill(offset(shape, WORLD_EDGE_WIDTH), WORLD_EDGE)
    cv.fill(shape, colour)


@world_picture("tutorial/tap-hand", "tap-hand.png")
def draw_world_tap_hand(cv):
    """A raised finger tapping, with the ripple of the tap above its tip."""
    finger = rect(53, 38, 75, 98, 11)
    hand = rect(36, 76, 100, 118, 20)
    thumb = rotate(rect(26, 80, 46, 104, 10), 36, 92, -0.5)
    edged(cv, union(finger, hand, thumb), WHITE)
    for radius, sweep in ((20, 1.3), (31, 1.1)):
        edged(cv, arc(64, 40, radius, math.pi + (math.pi - sweep) * 0.5, sweep, 6), WHITE)


@world_picture("tutorial/arrow", "arrow.png")
def draw_world_arrow(cv):
    """A short, fat arrow pointing up."""
    head = offset(polygon(inset_convex([(64, 14), (106, 60), (22, 60)], 6)), 6)
    edged(cv, union(head, rect(48, 54, 80, 112, 6)), WHITE)


@world_picture("tutorial/target", "target.png")
def draw_world_target(cv):
    """The ringed middle of a pillar's top, where a perfect landing comes down (laid flat there)."""
    cv.fill(outline(circle(64, 64, 52), 11), WORLD_EDGE)
    cv.fill(outline(circle(64, 64, 52), 7), TARGET_RING)
    cv.fill(outline(circle(64, 64, 30), 11), WORLD_EDGE)
    cv.fill(outline(circle(64, 64, 30), 7), TARGET_GOLD)
    edged(cv, circle(64, 64, 10), TARGET_GOLD)


@world_picture("tutorial/coin", "coin.png")
def draw_world_coin(cv):
    """The golden coin of the HUD, with the dark edge of the world pictures."""
    cv.fill(circle(64, 64, 58 + WORLD_EDGE_WIDTH), WORLD_EDGE)
    draw_coin(cv)


def render_world_picture(index):
    name, _, draw = WORLD_PICTURES[index]
    size = ICON * WORLD_SCALE
    cv = Canvas(size, size)
    draw(ScaledCanvas(cv, WORLD_SCALE))
    pixels = bytes(cv.to_rgba())
    if not clear_edges(pixels, size, size):
        raise SystemExit("%s: the drawing touches the edge of its %dx%d picture" % (name, size, size))
    return index, pixels


def make_world_pictures(pool):
    """Writes each world picture's PNG and their list; returns how many were written."""
    pictures = dict(pool.map(render_world_picture, range(len(WORLD_PICTURES)), chunksize=1))
    os.makedirs(os.path.join(CONTENT, WORLD_FOLDER), exist_ok=True)
    size = ICON * WORLD_SCALE
    entries = []
    for i, (name, file, _) in enumerate(WORLD_PICTURES):
        path = WORLD_FOLDER + "/" + file
        write_png(os.path.join(CONTENT, path), size, size, pictures[i])
        entries.append({"type": "Sprite", "id": name, "file": path})
    write_json(os.path.join(CONTENT, WORLD_JSON_FILE), entries)
    return len(entries)


def main(argv):
    sheet = None
    if argv[:1] == ["--sheet"] and len(argv) == 2:
        sheet = argv[1]
    elif argv:
        raise SystemExit("usage: make_ui_art.py [--sheet PATH]")
    start = time.time()
    with Pool(min(len(SPRITES), os.cpu_count() or 1)) as pool:
        pictures = dict(pool.map(render, range(len(SPRITES)), chunksize=1))
        world_pictures = make_world_pictures(pool)
    places, height = pack(SPRITES)
    atlas = bytearray(ATLAS_WIDTH * height * 4)
    for i, s in enumerate(SPRITES):
        blit(atlas, ATLAS_WIDTH, pictures[i], s.width, s.height, places[i])
    entries = [entry(s, places[i]) for i, s in enumerate(SPRITES)]
    check(entries, ATLAS_WIDTH, height)
    os.makedirs(os.path.join(CONTENT, os.path.dirname(ATLAS_FILE)), exist_ok=True)
    write_png(os.path.join(CONTENT, ATLAS_FILE), ATLAS_WIDTH, height, atlas)
    write_json(os.path.join(CONTENT, JSON_FILE), entries)
    print("wrote %s (%dx%d, %d pictures) and %s in %.1fs"
          % (ATLAS_FILE, ATLAS_WIDTH, height, len(SPRITES), JSON_FILE, time.time() - start))
    print("wrote %d world pictures under %s and %s" % (world_pictures, WORLD_FOLDER, WORLD_JSON_FILE))
    if sheet:
        from ui_sheet import contact_sheet
        contact_sheet(sheet, atlas, ATLAS_WIDTH, height, entries, FONT_FILE)
        print("wrote the contact sheet %s" % sheet)


if __name__ == "__main__":
    main(sys.argv[1:])
