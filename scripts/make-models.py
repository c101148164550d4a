#!/usr/bin/env python3
"""Writes the game's models as glTF 2.0 binaries under content/models/: the bus, the helicopter wreck, the two
dinosaurs, the three riders, trees, rocks, the bus-stop shelter, low buildings, a fence, the loot pieces and
the next-stop arrow. Low-poly and flat-shaded with one colour per face (the palette of the art direction).

Parts that move are separate nodes whose origin is their pivot (a leg's hip, a wheel's axle, a neck's base),
so the game can swing or turn them. Models stand on y = 0 and face +z. Standard library only; every run
writes the same bytes.

    scripts/make-models.py [--out content/models]
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lowpoly import Mesh, Node, write_glb, quat_y  # noqa: E402

# Palette
GRASS = (0.36, 0.55, 0.28)
EARTH = (0.55, 0.45, 0.33)
STONE = (0.48, 0.46, 0.44)
STONE_DARK = (0.40, 0.39, 0.38)
BUS = (0.98, 0.78, 0.15)
TRIM = (0.15, 0.15, 0.18)
GLASS = (0.35, 0.55, 0.70)
LAMP = (1.00, 0.96, 0.75)
TAIL_LAMP = (0.85, 0.12, 0.10)
TYRE = (0.12, 0.12, 0.13)
HUB = (0.70, 0.70, 0.70)
HUNTER = (0.35, 0.45, 0.25)
HUNTER_BELLY = (0.85, 0.75, 0.50)
HUNTER_STRIPE = (0.27, 0.35, 0.19)
GIANT = (0.45, 0.40, 0.32)
GIANT_BELLY = (0.60, 0.55, 0.45)
GIANT_SPOT = (0.38, 0.33, 0.26)
EYE = (0.08, 0.06, 0.05)
TOOTH = (0.95, 0.93, 0.85)
TRUNK = (0.40, 0.28, 0.18)
LEAVES = [(0.22, 0.45, 0.20), (0.30, 0.52, 0.22), (0.18, 0.38, 0.25)]
SIGN = (0.15, 0.45, 0.85)
WHITE = (0.95, 0.95, 0.95)
COIN = (1.00, 0.80, 0.20)
COIN_EDGE = (0.85, 0.62, 0.12)
HEALTH = (0.90, 0.15, 0.15)
AMMO = (0.35, 0.40, 0.25)
AMMO_BAND = (0.25, 0.28, 0.18)
BRASS = (0.80, 0.65, 0.30)
XP = (0.55, 0.35, 0.90)
XP_LIGHT = (0.72, 0.55, 1.00)
HELI = (0.30, 0.35, 0.30)
HELI_DARK = (0.22, 0.25, 0.22)
SOOT = (0.16, 0.16, 0.16)
WOOD = (0.50, 0.36, 0.22)
SKIN = (0.88, 0.70, 0.55)


def shade(color, k):
    return tuple(min(1.0, c * k) for c in color)


# ---------------------------------------------------------------------------------------------------- vehicles
def bus():
    """About 10 x 3 x 3: body with window band, pillars, roof, bumpers, lamps; four wheel nodes on their axles."""
    body = Mesh()
    hw, hl = 1.3, 5.0
    body.box((0, 0.95, 0), (2 * hw, 1.0, 2 * hl), BUS)                        # lower body
    body.box((0, 1.5, 0), (2 * hw + 0.04, 0.12, 2 * hl + 0.04), TRIM)         # waist line
    body.box((0, 2.05, -0.1), (2 * hw - 0.06, 1.0, 2 * hl - 0.3), GLASS)      # window band (glass behind pillars)
    for z in (-4.85, -3.3, -1.7, -0.1, 1.5, 3.1, 4.85):                       # pillars between the windows
        body.box((0, 2.05, z), (2 * hw + 0.02, 1.0, 0.3), BUS)
    body.box((0, 2.05, 4.97), (2 * hw - 0.5, 0.95, 0.06), GLASS)              # windscreen
    body.box((0, 2.05, -4.97), (1.4, 0.6, 0.06), GLASS)                       # rear window
    body.taper((0, 2.55, 0), (2 * hw, 2 * hl), (0, 2.95, 0), (2 * hw - 0.4, 2 * hl - 0.4), BUS)  # roof
    body.box((0, 3.0, 0.4), (1.2, 0.12, 3.0), shade(BUS, 0.85))               # roof hatch
    body.box((0, 0.55, hl + 0.08), (2 * hw + 0.1, 0.3, 0.2), TRIM)            # bumpers
    body.box((0, 0.55, -hl - 0.08), (2 * hw + 0.1, 0.3, 0.2), TRIM)
    for x in (-0.85, 0.85):
        body.box((x, 0.95, hl + 0.03), (0.45, 0.25, 0.08), LAMP)              # headlights
        body.box((x, 0.95, -hl - 0.03), (0.35, 0.2, 0.08), TAIL_LAMP)
    body.box((0, 1.3, hl + 0.02), (1.2, 0.22, 0.05), TRIM)                    # grille
    body.box((0, 2.68, hl + 0.05), (1.6, 0.22, 0.05), TRIM)                   # route board
    body.box((0, 2.68, hl + 0.08), (1.3, 0.12, 0.02), LAMP)
    body.box((hw + 0.02, 1.45, 3.95), (0.05, 1.9, 1.1), GLASS)               # door, right side front
    for z in (3.3, -3.3):                                                     # wheel arches
        for x in (-hw - 0.01, hw + 0.01):
            body.box((x, 0.7, z), (0.04, 0.5, 1.3), TRIM)
    body.box((-hw - 0.15, 2.0, 4.8), (0.25, 0.2, 0.1), TRIM)                  # mirrors
    body.box((hw + 0.15, 2.0, 4.8), (0.25, 0.2, 0.1), TRIM)
    wheels = []
    for name, x, z in (('WheelFL', -1.15, 3.3), ('WheelFR', 1.15, 3.3), ('WheelRL', -1.15, -3.3), ('WheelRR', 1.15, -3.3)):
        m = Mesh()
        m.wheel((0, 0, 0), 0.5, 0.42, 10, TYRE, HUB)
        wheels.append(Node(name, m, (x, 0.5, z)))
    return [Node('Body', body)] + wheels


def heli_wreck():
    """A crashed helicopter: dented cabin on its side, cracked canopy, snapped tail, bent rotor and skids."""
    body = Mesh()
    body.taper((0, 0.3, 0.3), (1.9, 3.4), (0, 2.0, 0.1), (1.6, 2.8), HELI)                # cabin
    body.taper((0, 0.55, 2.05), (1.7, 0.2), (0, 1.7, 2.35), (1.3, 0.2), SOOT)             # cracked canopy
    body.box((0, 1.1, 2.2), (1.5, 0.9, 0.5), GLASS)
    body.box((0.96, 1.2, 0.2), (0.04, 0.7, 1.2), GLASS)                                    # side windows
    body.box((-0.96, 1.2, 0.2), (0.04, 0.7, 1.2), SOOT)
    body.box((0, 2.1, 0), (0.9, 0.3, 1.6), HELI_DARK)                                     # engine housing
    body.segment((0, 1.4, -1.3), (0.3, 1.0, -4.2), (0.7, 0.3), (0.8, 0.3), HELI)          # tail boom
    body.segment((0.3, 1.0, -4.2), (1.4, 0.4, -5.6), (0.3, 0.2), (0.3, 0.2), HELI_DARK)   # snapped end
    body.box((1.6, 0.5, -5.8), (0.1, 1.0, 0.7), HELI)                                     # fin on the ground
    for x in (-0.9, 0.9):                                                                  # skids
        body.box((x, 0.08, 0.2), (0.12, 0.12, 3.6), TRIM)
        body.box((x, 0.25, 1.0), (0.08, 0.35, 0.08), TRIM)
        body.box((x, 0.25, -0.6), (0.08, 0.35, 0.08), TRIM)
    body.box((0.5, 0.02, 0.8), (1.6, 0.04, 1.4), SOOT)                                    # scorch
    rotor = Mesh()
    rotor.box((0, 0, 0), (0.3, 0.3, 0.3), TRIM)
    rotor.box((2.2, -0.25, 0), (4.2, 0.06, 0.3), TRIM, turn=(0, 0, -8))                  # bent blades
    rotor.box((-1.6, 0.2, 0.5), (3.0, 0.06, 0.3), TRIM, turn=(0, 20, 6))
    rotor.box((0, -0.4, -1.8), (0.3, 0.06, 3.4), TRIM, turn=(12, 0, 0))
    return [Node('Body', body), Node('Rotor', rotor, (0, 2.35, 0))]


# ---------------------------------------------------------------------------------------------------- creatures
def hunter():
    """A two-legged hunter about 4 units tall: legs swing at the hips, the tail and the head swing at their roots."""
    body = Mesh()
    # Torso from the hips (z -0.7) to the chest (z 1.5), rising to the front; belly under it.
    body.segment((0, 0.1, -0.8), (0, 0.55, 1.5), (1.0, 1.2), (1.1, 1.3), HUNTER)
    body.segment((0, -0.35, -0.5), (0, 0.05, 1.3), (0.7, 0.9), (0.3, 0.4), HUNTER_BELLY)
    for z in (-0.4, 0.2, 0.8):                                                 # back stripes
        body.box((0, 0.72 + 0.18 * z, z), (0.9, 0.1, 0.22), HUNTER_STRIPE)
    for x in (-0.45, 0.45):                                                    # small arms
        body.segment((x, 0.1, 1.3), (x * 1.1, -0.45, 1.75), (0.16, 0.12), (0.16, 0.1), HUNTER)
    head = Mesh()
    head.segment((0, 0, -0.2), (0, 0.15, 0.45), (0.7, 0.75), (0.85, 0.85), HUNTER)      # neck and skull
    head.segment((0, 0.2, 0.4), (0, 0.05, 1.6), (0.85, 0.75), (0.55, 0.45), HUNTER)     # snout
    head.segment((0, -0.3, 0.5), (0, -0.28, 1.5), (0.7, 0.3), (0.45, 0.2), HUNTER_BELLY)  # jaw
    for x in (-0.2, 0.2):
        for z in (0.8, 1.05, 1.3):
            head.box((x, -0.12, z), (0.06, 0.12, 0.06), TOOTH)
        head.box((x * 2.05, 0.45, 0.55), (0.06, 0.12, 0.14), EYE)
    head.box((0, 0.55, 0.2), (0.3, 0.12, 0.6), HUNTER_STRIPE)
    tail = Mesh()
    tail.segment((0, 0, 0), (0, -0.3, -1.6), (0.9, 0.55), (0.95, 0.5), HUNTER)
    tail.segment((0, -0.3, -1.6), (0, -0.25, -3.4), (0.55, 0.12), (0.5, 0.1), HUNTER)
    tail.box((0, 0.15, -1.2), (0.5, 0.1, 0.3), HUNTER_STRIPE)
    legs = []
    for name, x in (('LegL', -0.45), ('LegR', 0.45)):
        m = Mesh()
        m.segment((0, 0.2, 0), (0, -1.0, 0.35), (0.55, 0.4), (0.7, 0.45), HUNTER)       # thigh
        m.segment((0, -1.0, 0.35), (0, -2.0, -0.15), (0.3, 0.25), (0.34, 0.28), HUNTER)  # shin
        m.taper((0, -2.2, 0.05), (0.45, 0.9), (0, -2.0, -0.05), (0.35, 0.5), HUNTER_STRIPE)  # foot
        for dx in (-0.15, 0.0, 0.15):
            m.box((dx, -2.15, 0.58), (0.08, 0.08, 0.18), TOOTH)                          # claws
        legs.append(Node(name, m, (x, 2.2, -0.2)))
    return [Node('Body', body, (0, 2.3, 0), children=[Node('Head', head, (0, 0.75, 1.55)),
                                                      Node('Tail', tail, (0, 0.2, -0.75))])] + legs


def giant():
    """A long-necked giant about 12 units tall: four column legs, a long neck with its head, a long tail."""
    body = Mesh()
    body.segment((0, -0.1, -2.8), (0, 0.35, 2.8), (2.6, 2.4), (2.8, 2.6), GIANT)      # barrel torso
    body.segment((0, -1.0, -2.2), (0, -0.8, 2.2), (2.0, 0.6), (2.2, 0.6), GIANT_BELLY)
    for i, z in enumerate((-2.0, -0.8, 0.4, 1.6)):
        body.box((0.5 if i % 2 else -0.5, 1.4 + 0.05 * z, z), (0.7, 0.08, 0.6), GIANT_SPOT)
    neck = Mesh()
    neck.segment((0, 0, -0.2), (0, 3.0, 1.6), (1.5, 1.7), (0.95, 1.0), GIANT)          # a neck that arcs up and forward
    neck.segment((0, 3.0, 1.6), (0, 5.8, 2.6), (0.95, 1.0), (0.6, 0.65), GIANT)
    neck.segment((0, 0.3, 0.75), (0, 3.0, 2.05), (0.9, 0.2), (0.6, 0.2), GIANT_BELLY)
    neck.segment((0, 3.0, 2.05), (0, 5.6, 2.9), (0.6, 0.2), (0.4, 0.15), GIANT_BELLY)
    for y, z in ((1.0, 0.15), (2.6, 0.95), (4.3, 1.75)):
        neck.box((0, y + 0.35, z), (0.5, 0.12, 0.35), GIANT_SPOT)
    head = Mesh()
    head.segment((0, 0, -0.3), (0, -0.05, 0.9), (0.6, 0.6), (0.5, 0.4), GIANT)
    head.box((0, 0.25, -0.05), (0.45, 0.3, 0.5), GIANT)
    for x in (-0.27, 0.27):
        head.box((x, 0.15, 0.2), (0.06, 0.1, 0.12), EYE)
    tail = Mesh()
    tail.segment((0, 0, 0), (0, -1.0, -3.0), (1.6, 1.4), (0.9, 0.8), GIANT)
    tail.segment((0, -1.0, -3.0), (0.4, -2.0, -6.5), (0.9, 0.8), (0.15, 0.15), GIANT)
    legs = []
    for name, x, z in (('LegFL', -1.05, 2.0), ('LegFR', 1.05, 2.0), ('LegBL', -1.05, -2.0), ('LegBR', 1.05, -2.0)):
        m = Mesh()
        m.taper((0, -4.2, 0), (0.95, 0.95), (0, 0.3, 0), (1.05, 1.2), GIANT)
        m.taper((0, -4.2, 0.05), (1.15, 1.15), (0, -3.9, 0.05), (1.05, 1.05), GIANT_SPOT)
        legs.append(Node(name, m, (x, 4.2, z)))
    return [Node('Body', body, (0, 4.4, 0), children=[Node('Neck', neck, (0, 0.9, 2.5), children=[
        Node('Head', head, (0, 5.95, 2.75))]), Node('Tail', tail, (0, 0.1, -2.8))])] + legs


# ---------------------------------------------------------------------------------------------------- riders
RIDERS = {
    # name: shirt, trousers, hat style, hat colour, extra
    'rider_ranger': ((0.35, 0.62, 0.32), (0.62, 0.52, 0.36), 'brim', (0.50, 0.38, 0.22)),
    'rider_scout': ((0.95, 0.55, 0.15), (0.22, 0.32, 0.60), 'cap', (0.85, 0.15, 0.12)),
    'rider_warden': ((0.18, 0.25, 0.45), (0.15, 0.15, 0.18), 'helmet', (0.95, 0.95, 0.92)),
}


def rider(shirt, trousers, hat, hat_color):
    """A person 1.8 units tall: legs and arms swing at the hips and shoulders."""
    body = Mesh()
    body.taper((0, 0.0, 0), (0.42, 0.24), (0, 0.58, 0), (0.5, 0.28), shirt)
    body.box((0, 0.04, 0), (0.44, 0.08, 0.26), TRIM)                     # belt
    if hat == 'helmet':                                                  # warden's high-visibility vest
        body.box((0, 0.3, 0.145), (0.44, 0.06, 0.02), (0.85, 0.95, 0.20))
        body.box((0, 0.3, -0.145), (0.44, 0.06, 0.02), (0.85, 0.95, 0.20))
    if hat == 'cap':                                                     # scout's backpack
        body.box((0, 0.3, -0.2), (0.34, 0.4, 0.14), (0.35, 0.28, 0.18))
    head = Mesh()
    head.box((0, 0.05, 0), (0.08, 0.1, 0.08), SKIN)                      # neck
    head.box((0, 0.2, 0), (0.26, 0.28, 0.26), SKIN)
    for x in (-0.06, 0.06):
        head.box((x, 0.23, 0.135), (0.04, 0.04, 0.02), EYE)
    if hat == 'brim':
        head.prism((0, 0), 0.3, 0.32, 0.35, 8, hat_color)
        head.prism((0, 0), 0.16, 0.35, 0.47, 8, hat_color, top_radius=0.14)
    elif hat == 'cap':
        head.box((0, 0.37, 0), (0.28, 0.08, 0.28), hat_color)
        head.box((0, 0.34, 0.19), (0.24, 0.03, 0.14), hat_color)
    else:
        head.prism((0, 0), 0.17, 0.3, 0.44, 8, hat_color, top_radius=0.1)
    parts = [Node('Body', body, (0, 0.9, 0)), Node('Head', head, (0, 1.48, 0))]
    for name, x in (('LegL', -0.11), ('LegR', 0.11)):
        m = Mesh()
        m.taper((0, -0.82, 0), (0.15, 0.17), (0, 0.0, 0), (0.18, 0.2), trousers)
        m.box((0, -0.85, 0.04), (0.16, 0.1, 0.26), TRIM)                 # shoe
        parts.append(Node(name, m, (x, 0.9, 0)))
    for name, x in (('ArmL', -0.31), ('ArmR', 0.31)):
        m = Mesh()
        m.taper((0, -0.5, 0), (0.1, 0.1), (0, 0.05, 0), (0.13, 0.13), shirt)
        m.box((0, -0.57, 0), (0.09, 0.12, 0.09), SKIN)                   # hand
        parts.append(Node(name, m, (x, 1.42, 0)))
    return parts


# ---------------------------------------------------------------------------------------------------- scenery
def tree_pine():
    trunk = Mesh()
    trunk.prism((0, 0), 0.3, 0.0, 2.2, 6, TRUNK, top_radius=0.22)
    crown = Mesh()
    for i, (r, y0, y1) in enumerate(((2.2, 0.0, 3.2), (1.7, 2.0, 5.0), (1.1, 3.8, 6.8))):
        crown.prism((0, 0), r, y0, y1, 7, shade(LEAVES[2], 1.0 + 0.08 * i), top_radius=0.0, turn=20 * i)
    return [Node('Trunk', trunk), Node('Crown', crown, (0, 1.8, 0))]


def tree_round(rng):
    trunk = Mesh()
    trunk.prism((0, 0), 0.35, 0.0, 3.0, 6, TRUNK, top_radius=0.25)
    trunk.segment((0, 2.2, 0), (0.9, 3.3, 0.2), (0.15, 0.12), (0.15, 0.12), TRUNK)
    crown = Mesh()
    crown.blob((0, 2.2, 0), (2.6, 2.3, 2.6), lambda p: LEAVES[1] if p[1] > 2.6 else LEAVES[0], rng, 0.12, 4, 8)
    crown.blob((1.3, 1.2, 0.6), (1.4, 1.2, 1.4), LEAVES[1], rng, 0.1, 3, 6)
    return [Node('Trunk', trunk), Node('Crown', crown, (0, 3.0, 0))]


def tree_poplar(rng):
    trunk = Mesh()
    trunk.prism((0, 0), 0.25, 0.0, 3.5, 6, (0.80, 0.78, 0.72), top_radius=0.18)
    for y in (0.8, 1.7, 2.6):
        trunk.box((0, y, 0.2), (0.2, 0.06, 0.06), TRIM)
    crown = Mesh()
    crown.blob((0, 4.0, 0), (1.5, 4.6, 1.5), lambda p: LEAVES[1] if p[1] > 4.5 else LEAVES[0], rng, 0.1, 5, 7)
    return [Node('Trunk', trunk), Node('Crown', crown, (0, 3.0, 0))]


def rock(rng, radii):
    m = Mesh()
    m.blob((0, radii[1] * 0.55, 0), radii, lambda p: STONE if p[1] > radii[1] * 0.6 else STONE_DARK, rng, 0.22, 4, 7)
    return [Node('Rock', m)]


def bus_stop():
    """A shelter 4 units wide with a bench, glass back wall and a pole with the blue stop sign beside it."""
    m = Mesh()
    m.box((0, 0.05, 0), (4.4, 0.1, 2.0), STONE)                              # platform
    for x in (-1.9, 1.9):
        for z in (-0.8, 0.6):
            m.box((x, 1.35, z), (0.1, 2.6, 0.1), TRIM)                       # posts
    m.taper((0, 2.65, 0), (4.3, 2.0), (0, 2.8, -0.1), (4.1, 1.8), SIGN)      # roof
    m.box((0, 1.5, -0.82), (3.7, 1.8, 0.04), GLASS)                          # back wall
    m.box((1.88, 1.5, -0.1), (0.04, 1.8, 1.3), GLASS)                        # side wall
    m.box((0, 0.5, -0.5), (3.0, 0.08, 0.45), WOOD)                           # bench
    for x in (-1.3, 1.3):
        m.box((x, 0.27, -0.5), (0.08, 0.45, 0.4), TRIM)
    m.box((0, 2.05, -0.78), (1.6, 0.5, 0.04), WHITE)                         # timetable board
    m.box((-2.6, 1.4, 0.7), (0.08, 2.8, 0.08), HUB)                          # sign pole
    m.box((-2.6, 2.65, 0.7), (0.7, 0.7, 0.06), SIGN)                         # sign
    m.box((-2.6, 2.65, 0.74), (0.45, 0.12, 0.02), WHITE)
    m.box((-2.6, 2.65, 0.66), (0.45, 0.12, 0.02), WHITE)
    return [Node('Shelter', m)]


def house(wall, roof):
    m = Mesh()
    w, d, h = 7.0, 6.0, 3.2
    m.box((0, h / 2, 0), (w, h, d), wall)
    m.box((0, 0.15, 0), (w + 0.2, 0.3, d + 0.2), STONE)                       # footing
    # Pitched roof along x.
    eave, ridge = h, h + 2.2
    pts = [(-w / 2 - 0.3, eave, -d / 2 - 0.3), (w / 2 + 0.3, eave, -d / 2 - 0.3),
           (w / 2 + 0.3, eave, d / 2 + 0.3), (-w / 2 - 0.3, eave, d / 2 + 0.3)]
    top0, top1 = (-w / 2 - 0.3, ridge, 0), (w / 2 + 0.3, ridge, 0)
    c = (0, eave + 0.5, 0)
    m.quad(pts[0], pts[1], top1, top0, roof, c)
    m.quad(pts[3], pts[2], top1, top0, shade(roof, 0.85), c)
    m.tri((-w / 2, eave, -d / 2), (-w / 2, eave, d / 2), (-w / 2, ridge - 0.2, 0), wall, c)
    m.tri((w / 2, eave, -d / 2), (w / 2, eave, d / 2), (w / 2, ridge - 0.2, 0), wall, c)
    m.box((0, 1.05, d / 2 + 0.03), (1.1, 2.1, 0.06), WOOD)                    # door
    for x in (-2.3, 2.3):
        m.box((x, 1.8, d / 2 + 0.03), (1.2, 1.0, 0.06), GLASS)               # windows
        m.box((x, 1.8, -d / 2 - 0.03), (1.2, 1.0, 0.06), GLASS)
    m.box((w / 2 + 0.03, 1.8, 0), (0.06, 1.0, 1.4), GLASS)
    m.box((1.8, ridge - 0.2, -1.0), (0.6, 1.4, 0.6), shade(wall, 0.8))       # chimney
    return [Node('House', m)]


def shop():
    m = Mesh()
    w, d, h = 10.0, 7.0, 3.6
    wall = (0.85, 0.82, 0.74)
    m.box((0, h / 2, 0), (w, h, d), wall)
    m.box((0, h + 0.2, 0), (w + 0.3, 0.4, d + 0.3), shade(wall, 0.75))       # flat roof rim
    m.box((0, 0.15, 0), (w + 0.2, 0.3, d + 0.2), STONE)
    m.box((-1.5, 1.5, d / 2 + 0.03), (5.0, 2.0, 0.06), GLASS)                # shop window
    m.box((3.0, 1.1, d / 2 + 0.03), (1.4, 2.2, 0.06), GLASS)                 # glass door
    for i in range(6):                                                       # striped awning
        col = (0.85, 0.20, 0.18) if i % 2 == 0 else WHITE
        x = -w / 2 + 0.5 + i * (w - 1) / 6 + (w - 1) / 12
        m.taper((x, 2.7, d / 2 + 1.1), ((w - 1) / 6, 0.1), (x, 3.2, d / 2 + 0.05), ((w - 1) / 6, 0.1), col)
    m.box((0, 3.35, d / 2 + 0.06), (4.0, 0.45, 0.06), SIGN)                  # name board
    return [Node('Shop', m)]


def fence():
    """One 4-unit length of fence along x, from x = -2 to 2."""
    m = Mesh()
    for x in (-1.9, 0.0, 1.9):
        m.box((x, 0.6, 0), (0.14, 1.2, 0.14), WOOD)
    for y in (0.45, 0.95):
        m.box((0, y, 0), (4.0, 0.14, 0.06), shade(WOOD, 1.15))
    return [Node('Fence', m)]


# ---------------------------------------------------------------------------------------------------- loot
def coin():
    """A coin standing on its edge, centred at its middle, about 0.8 across, so that spinning about y shows it."""
    m = Mesh()
    sides = 12
    m.wheel((0, 0, 0), 0.4, 0.1, sides, COIN_EDGE, COIN)
    m.box((0, 0, 0), (0.12, 0.35, 0.1), COIN_EDGE, turn=(0, 90, 0))
    rot = []
    for a, b, c, col in m.tris:  # turn the disc to face +z
        rot.append(tuple((p[2], p[1], -p[0]) for p in (a, b, c)) + (col,))
    m.tris = [(t[0], t[1], t[2], t[3]) for t in rot]
    return [Node('Coin', m)]


def first_aid():
    m = Mesh()
    m.box((0, 0.3, 0), (0.8, 0.6, 0.6), WHITE)
    m.box((0, 0.62, 0), (0.3, 0.05, 0.08), TRIM)                             # handle
    for z in (0.305, -0.305):
        m.box((0, 0.3, z), (0.4, 0.12, 0.02), HEALTH)
        m.box((0, 0.3, z), (0.12, 0.4, 0.02), HEALTH)
    m.box((0, 0.605, 0.12), (0.3, 0.01, 0.1), HEALTH)
    return [Node('FirstAid', m)]


def ammo_crate():
    m = Mesh()
    m.box((0, 0.25, 0), (0.9, 0.5, 0.5), AMMO)
    for x in (-0.3, 0.3):
        m.box((x, 0.25, 0), (0.08, 0.52, 0.52), AMMO_BAND)
    m.box((0, 0.51, 0), (0.92, 0.03, 0.52), AMMO_BAND)
    for i in range(4):
        m.prism((-0.27 + 0.18 * i, 0.0), 0.05, 0.52, 0.72, 6, BRASS, top_radius=0.02)
    return [Node('AmmoCrate', m)]


def xp_gem():
    m = Mesh()
    top, bottom = (0, 0.75, 0), (0, -0.45, 0)
    ring = [(0.32 * math.cos(2 * math.pi * i / 6), 0.0, 0.32 * math.sin(2 * math.pi * i / 6)) for i in range(6)]
    for i in range(6):
        j = (i + 1) % 6
        m.tri(top, ring[i], ring[j], XP_LIGHT if i % 2 == 0 else XP, (0, 0.1, 0))
        m.tri(bottom, ring[i], ring[j], XP if i % 2 == 0 else shade(XP, 0.8), (0, 0.1, 0))
    return [Node('Gem', m)]


def arrow():
    """The next-stop pointer: an arrow lying flat, pointing +z, 2 units long."""
    m = Mesh()
    col = (0.98, 0.85, 0.20)
    m.box((0, 0, -0.4), (0.45, 0.2, 1.2), col)
    tip, l, r = (0, 0.1, 1.0), (-0.6, 0.1, 0.2), (0.6, 0.1, 0.2)
    tl, ll, rr = (0, -0.1, 1.0), (-0.6, -0.1, 0.2), (0.6, -0.1, 0.2)
    c = (0, 0, 0.45)
    m.tri(tip, l, r, col, c)
    m.tri(tl, ll, rr, shade(col, 0.8), c)
    m.quad(tip, l, ll, tl, shade(col, 0.9), c)
    m.quad(tip, r, rr, tl, shade(col, 0.9), c)
    m.quad(l, r, rr, ll, shade(col, 0.85), c)
    return [Node('Arrow', m)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument('--out', default=os.path.join(here, '..', 'content', 'models'))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    rng = random.Random(1402)
    models = {
        'bus': bus(),
        'heli_wreck': heli_wreck(),
        'hunter': hunter(),
        'giant': giant(),
        'tree_pine': tree_pine(),
        'tree_round': tree_round(rng),
        'tree_poplar': tree_poplar(rng),
        'rock_small': rock(rng, (0.9, 0.7, 0.8)),
        'rock_large': rock(rng, (2.2, 1.6, 1.8)),
        'bus_stop': bus_stop(),
        'house_red': house((0.92, 0.88, 0.78), (0.62, 0.22, 0.16)),
        'house_blue': house((0.80, 0.84, 0.86), (0.25, 0.30, 0.42)),
        'shop': shop(),
        'fence': fence(),
        'coin': coin(),
        'first_aid': first_aid(),
        'ammo_crate': ammo_crate(),
        'xp_gem': xp_gem(),
        'arrow': arrow(),
    }
    for name, (shirt, trousers, hat, hat_color) in RIDERS.items():
        models[name] = rider(shirt, trousers, hat, hat_color)
    for name in sorted(models):
        write_glb(os.path.join(out, name + '.glb'), models[name])
    print('wrote %d models to %s' % (len(models), os.path.normpath(out)))


if __name__ == '__main__':
    main()
