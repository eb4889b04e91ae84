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
from sdf import (Canvas, Polygons, arc, circle, ellipse, hex_colour, inset_convex, intersect, mirror_x, offset,
                 outline, polygon, rect, regular_star, rotate, stroke, subtract, translate, union, vertical)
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


def main(argv):
    sheet = None
    if argv[:1] == ["--sheet"] and len(argv) == 2:
        sheet = argv[1]
    elif argv:
        raise SystemExit("usage: make_ui_art.py [--sheet PATH]")
    start = time.time()
    with Pool(min(len(SPRITES), os.cpu_count() or 1)) as pool:
        pictures = dict(pool.map(render, range(len(SPRITES)), chunksize=1))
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
    if sheet:
        from ui_sheet import contact_sheet
        contact_sheet(sheet, atlas, ATLAS_WIDTH, height, entries, FONT_FILE)
        print("wrote the contact sheet %s" % sheet)


if __name__ == "__main__":
    main(sys.argv[1:])
