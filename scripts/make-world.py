#!/usr/bin/env python3
"""Builds the level world: hilly terrain, the road network with lane markings and kerbs, a town square, trees,
rocks, houses, fences and bus-stop shelters.

Writes content/models/terrain.glb (terrain tiles, drawn and collided with as the same triangles) and
content/models/roads.glb (road pieces), and rewrites only the root objects "Ground" (the terrain) and "World"
(everything standing on it) of content/scenes/Level_1.json, one line per object. The ground is flat at y = 0
along every road and across the square, so that gameplay content placed on y = 0 along a road stays on it.
Standard library only; every run writes the same bytes.

    scripts/make-world.py
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lowpoly import Mesh, Node, write_glb  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..'))

HALF = 160.0           # the terrain spans -HALF..HALF in x and z
CELL = 4.0             # terrain grid step
TILE_CELLS = 10        # cells per terrain tile side
ROAD_HALF = 4.0        # two lanes of 3.5 and a margin
FLAT = 14.0            # ground stays at 0 this far from a road's centre line
BLEND = 22.0           # then rises to the full hills over this distance
RING = 125.0           # the ring road's square half-size
RING_CORNER = 30.0
SQUARE_CENTRE = (0.0, 5.0)
SQUARE_RADIUS = 16.0

GRASS = [(0.36, 0.55, 0.28), (0.45, 0.62, 0.32), (0.30, 0.46, 0.24)]
EARTH = (0.55, 0.45, 0.33)
ROCKY = (0.48, 0.46, 0.44)
ASPHALT = (0.22, 0.22, 0.24)
PAVING = (0.62, 0.60, 0.55)
MARKING = (0.95, 0.92, 0.80)
KERB = (0.70, 0.70, 0.70)


# ---------------------------------------------------------------------------------------------------- roads
def ring_polyline():
    pts = []
    inner = RING - RING_CORNER
    for cx, cz, a0 in ((inner, inner, 0), (-inner, inner, 90), (-inner, -inner, 180), (inner, -inner, 270)):
        for i in range(7):
            a = math.radians(a0 + 90 * i / 6)
            pts.append((cx + RING_CORNER * math.cos(a), cz + RING_CORNER * math.sin(a)))
    pts.append(pts[0])
    return pts


# The through roads follow each level's way from its start to its goal, continued to the ring road.
THROUGH = [((0.0, -45.0), (0.0, 45.0)),        # north-south avenue (levels 0 and 5)
           ((-20.0, 10.0), (25.0, 10.0)),      # east-west street (level 1)
           ((30.0, -30.0), (-10.0, 15.0)),     # level 2
           ((20.0, 25.0), (-40.0, -25.0)),     # level 3
           ((-35.0, 35.0), (35.0, -35.0))]     # level 4


def ring_distance(p):
    """Signed distance from the ring road's centre line (negative inside)."""
    inner = RING - RING_CORNER
    qx, qz = abs(p[0]) - inner, abs(p[1]) - inner
    return math.hypot(max(qx, 0), max(qz, 0)) + min(max(qx, qz), 0) - RING_CORNER


def to_ring(p, d):
    """Where the line from p (inside) along d meets the ring road."""
    lo, hi = 0.0, 4 * RING
    for _ in range(60):
        mid = (lo + hi) / 2
        if ring_distance((p[0] + d[0] * mid, p[1] + d[1] * mid)) < 0:
            lo = mid
        else:
            hi = mid
    return (round(p[0] + d[0] * lo, 3), round(p[1] + d[1] * lo, 3))


def bus_routes():
    """Each level variant's bus route (where its bus starts to its last stop), read from the level scene, so the
    bus lanes are paved too and nothing is built across them."""
    scene = json.load(open(os.path.join(ROOT, 'content', 'scenes', 'Level_1.json'), encoding='utf-8'))
    routes = []
    for root in scene['objects']:
        if root.get('name') != 'Levels':
            continue
        for variant in root.get('children', []):
            at = {c.get('name'): c.get('position', [0, 0, 0]) for c in variant.get('children', [])}
            if 'RouteBus' in at and 'DropOffStop' in at:
                a, b = at['RouteBus'], at['DropOffStop']
                routes.append(((round(a[0], 2), round(a[2], 2)), (round(b[0], 2), round(b[2], 2))))
    return routes


def road_polylines():
    roads = []
    for a, b in THROUGH + bus_routes():
        d = (b[0] - a[0], b[1] - a[1])
        n = math.hypot(*d)
        d = (d[0] / n, d[1] / n)
        roads.append([to_ring(a, (-d[0], -d[1])), to_ring(a, d)])
    roads.append(ring_polyline())
    return roads


def seg_distance(p, a, b):
    ax, az = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ax + (p[1] - a[1]) * az) / max(ax * ax + az * az, 1e-9)
    t = max(0.0, min(1.0, t))
    return math.hypot(p[0] - a[0] - ax * t, p[1] - a[1] - az * t)


def road_distance_lines(p, roads, skip=None):
    """Distance from the nearest road centre line, leaving out road `skip`."""
    best = 1e9
    for i, line in enumerate(roads):
        if i == skip:
            continue
        for a, b in zip(line, line[1:]):
            best = min(best, seg_distance(p, a, b))
    return best


def road_distance(p, roads):
    """Distance from the nearest road centre line, the town square's edge counted as a road."""
    square = math.hypot(p[0] - SQUARE_CENTRE[0], p[1] - SQUARE_CENTRE[1]) - SQUARE_RADIUS + ROAD_HALF
    return min(square, road_distance_lines(p, roads))


# ---------------------------------------------------------------------------------------------------- terrain
def smoothstep(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def hills(x, z):
    h = 0.0
    for amp, kx, kz, ph in ((5.0, 0.021, 0.013, 0.7), (3.5, -0.017, 0.029, 2.1), (2.5, 0.043, -0.031, 4.0),
                            (1.2, 0.071, 0.083, 1.3)):
        h += amp * (0.5 + 0.5 * math.sin(kx * x + kz * z + ph))
    edge = max(abs(x), abs(z)) - (RING + 8)
    if edge > 0:
        h += 0.06 * edge * edge
    return h


class Terrain:
    def __init__(self, roads):
        self.n = int(2 * HALF / CELL)
        self.h = [[0.0] * (self.n + 1) for _ in range(self.n + 1)]
        for i in range(self.n + 1):
            for j in range(self.n + 1):
                x, z = -HALF + i * CELL, -HALF + j * CELL
                f = smoothstep(FLAT, FLAT + BLEND, road_distance((x, z), roads))
                self.h[i][j] = round(hills(x, z) * f, 3)

    def corner(self, i, j):
        return (-HALF + i * CELL, self.h[i][j], -HALF + j * CELL)

    def height(self, x, z):
        """Height on the drawn triangles (each cell split along its (i, j)-(i+1, j+1) diagonal)."""
        fx, fz = (x + HALF) / CELL, (z + HALF) / CELL
        i, j = max(0, min(self.n - 1, int(fx))), max(0, min(self.n - 1, int(fz)))
        u, v = fx - i, fz - j
        h00, h10, h01, h11 = self.h[i][j], self.h[i + 1][j], self.h[i][j + 1], self.h[i + 1][j + 1]
        if u >= v:
            return h00 + (h10 - h00) * u + (h11 - h10) * v
        return h00 + (h01 - h00) * v + (h11 - h01) * u

    def colour(self, a, b, c, rng):
        n = _normal(a, b, c)
        top = max(a[1], b[1], c[1])
        if n[1] < 0.82:
            return ROCKY if top > 9 else EARTH
        if top > 6:
            return GRASS[1]
        # Patches of the three greens, a few cells across, with a sprinkle of single faces.
        cx, cz = (a[0] + b[0] + c[0]) / 3, (a[2] + b[2] + c[2]) / 3
        patch = math.sin(cx * 0.045 + 1.3) + math.sin(cz * 0.06 + 0.4) + 0.5 * math.sin((cx + cz) * 0.11)
        index = 0 if patch > 0.4 else 2 if patch < -0.9 else 1 if patch < -0.3 else 0
        return GRASS[rng.randrange(3)] if rng.random() < 0.08 else GRASS[index]

    def tiles(self):
        rng = random.Random(77)
        nodes = []
        tiles = self.n // TILE_CELLS
        for ti in range(tiles):
            for tj in range(tiles):
                m = Mesh()
                cx = -HALF + (ti + 0.5) * TILE_CELLS * CELL
                cz = -HALF + (tj + 0.5) * TILE_CELLS * CELL
                for i in range(ti * TILE_CELLS, (ti + 1) * TILE_CELLS):
                    for j in range(tj * TILE_CELLS, (tj + 1) * TILE_CELLS):
                        p00, p10 = self.corner(i, j), self.corner(i + 1, j)
                        p01, p11 = self.corner(i, j + 1), self.corner(i + 1, j + 1)
                        loc = [(p[0] - cx, p[1], p[2] - cz) for p in (p00, p10, p01, p11)]
                        m.tri(loc[0], loc[1], loc[3], self.colour(p00, p10, p11, rng), _below(loc[0], loc[1], loc[3]))
                        m.tri(loc[0], loc[3], loc[2], self.colour(p00, p11, p01, rng), _below(loc[0], loc[3], loc[2]))
                nodes.append(Node('Tile_%d_%d' % (ti, tj), m, (cx, 0.0, cz)))
        return nodes


def _normal(a, b, c):
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    n = (uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx)
    k = math.sqrt(n[0] ** 2 + n[1] ** 2 + n[2] ** 2) or 1.0
    n = (n[0] / k, n[1] / k, n[2] / k)
    return n if n[1] >= 0 else (-n[0], -n[1], -n[2])


def _below(a, b, c):
    """A point under the triangle, so that it winds facing up."""
    return ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3 - 10, (a[2] + b[2] + c[2]) / 3)


# ---------------------------------------------------------------------------------------------------- road pieces
PIECE = 24.0


def flat_quad(m, a, b, c, d, y, color):
    pts = [(p[0], y, p[1]) for p in (a, b, c, d)]
    below = (sum(p[0] for p in pts) / 4, y - 1, sum(p[2] for p in pts) / 4)
    m.quad(*pts, color, below)


def road_pieces(roads):
    nodes = []
    square = Mesh()
    sides = 28
    ring = [(SQUARE_CENTRE[0] + SQUARE_RADIUS * math.cos(2 * math.pi * k / sides),
             SQUARE_CENTRE[1] + SQUARE_RADIUS * math.sin(2 * math.pi * k / sides)) for k in range(sides)]
    c3 = (0.0, 0.02, 0.0)
    for k in range(sides):
        a, b = ring[k], ring[(k + 1) % sides]
        la = (a[0] - SQUARE_CENTRE[0], 0.02, a[1] - SQUARE_CENTRE[1])
        lb = (b[0] - SQUARE_CENTRE[0], 0.02, b[1] - SQUARE_CENTRE[1])
        square.tri(c3, la, lb, PAVING, (0, -1, 0))
        # kerb ring, a little raised, broken where roads leave the square
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        if road_distance_lines(mid, roads) > ROAD_HALF + 1.0:
            oa = (la[0] * 1.04, 0.12, la[2] * 1.04)
            ob = (lb[0] * 1.04, 0.12, lb[2] * 1.04)
            square.quad(la[:1] + (0.12,) + la[2:], lb[:1] + (0.12,) + lb[2:], ob, oa, KERB, (0, -1, 0))
            square.quad((la[0], 0.0, la[2]), (lb[0], 0.0, lb[2]), (lb[0], 0.12, lb[2]), (la[0], 0.12, la[2]), KERB, (0, 0.06, 0))
    nodes.append(Node('Square', square, (SQUARE_CENTRE[0], 0.0, SQUARE_CENTRE[1])))
    count = 0
    for ri, line in enumerate(roads):
        for a, b in zip(line, line[1:]):
            length = math.hypot(b[0] - a[0], b[1] - a[1])
            pieces = max(1, int(math.ceil(length / PIECE)))
            d = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
            side = (-d[1], d[0])
            for k in range(pieces):
                t0, t1 = length * k / pieces, length * (k + 1) / pieces
                centre = (a[0] + d[0] * (t0 + t1) / 2, a[1] + d[1] * (t0 + t1) / 2)
                m = Mesh()

                def at(t, s):
                    return (a[0] + d[0] * t + side[0] * s - centre[0], a[1] + d[1] * t + side[1] * s - centre[1])
                # Asphalt reaches a little past the piece, so that bends close without gaps.
                flat_quad(m, at(t0 - 0.6, -ROAD_HALF), at(t1 + 0.6, -ROAD_HALF), at(t1 + 0.6, ROAD_HALF),
                          at(t0 - 0.6, ROAD_HALF), 0.03, ASPHALT)
                for t, u in clear_runs(a, d, t0, t1, ri, roads):
                    dash = 4.0 * math.floor(t / 4.0)
                    while dash < u:                                        # dashed centre line, 2 on, 2 off
                        s0, s1 = max(dash, t), min(dash + 2.0, u)
                        if s1 > s0 + 0.05:
                            flat_quad(m, at(s0, -0.08), at(s1, -0.08), at(s1, 0.08), at(s0, 0.08), 0.045, MARKING)
                        dash += 4.0
                    for s in (-1, 1):
                        e = s * (ROAD_HALF - 0.45)                           # edge line
                        flat_quad(m, at(t, e - 0.07), at(u, e - 0.07), at(u, e + 0.07), at(t, e + 0.07), 0.045, MARKING)
                        p0, p1 = at(t, s * ROAD_HALF), at(u, s * ROAD_HALF)  # kerb: top and the face to the road
                        q0, q1 = at(t, s * (ROAD_HALF + 0.35)), at(u, s * (ROAD_HALF + 0.35))
                        top = [(p0[0], 0.15, p0[1]), (p1[0], 0.15, p1[1]), (q1[0], 0.15, q1[1]), (q0[0], 0.15, q0[1])]
                        m.quad(*top, KERB, (top[0][0], -1, top[0][2]))
                        face = [(p0[0], 0.0, p0[1]), (p1[0], 0.0, p1[1]), (p1[0], 0.15, p1[1]), (p0[0], 0.15, p0[1])]
                        beyond = at((t + u) / 2, s * (ROAD_HALF + 3))
                        m.quad(*face, shade(KERB, 0.85), (beyond[0], 0.07, beyond[1]))
                nodes.append(Node('Road_%d' % count, m, (centre[0], 0.0, centre[1])))
                count += 1
    return nodes


def clear_runs(a, d, t0, t1, ri, roads):
    """Stretches of road `ri` between t0 and t1 away from crossings and the square: where markings and kerbs go."""
    runs, t, step = [], t0, 0.5
    while t < t1 - 1e-6:
        u = min(t + step, t1)
        mid = (a[0] + d[0] * (t + u) / 2, a[1] + d[1] * (t + u) / 2)
        clear = road_distance_lines(mid, roads, skip=ri) > ROAD_HALF + 2.0 and \
            math.hypot(mid[0] - SQUARE_CENTRE[0], mid[1] - SQUARE_CENTRE[1]) > SQUARE_RADIUS + 1
        if clear:
            if runs and abs(runs[-1][1] - t) < 1e-6:
                runs[-1] = (runs[-1][0], u)
            else:
                runs.append((t, u))
        t = u
    return runs


def shade(color, k):
    return tuple(min(1.0, ch * k) for ch in color)


# ---------------------------------------------------------------------------------------------------- scenery
def scatter(terrain, roads, rng):
    """Trees, rocks, houses, fences and shelters: (kind, model, x, y, z, yaw, collider)."""
    things = []
    taken = []

    def free(x, z, r):
        return all(math.hypot(x - tx, z - tz) > r + tr for tx, tz, tr in taken)

    # Houses and shops face the roads near the square, set back behind the kerb.
    for ri, line in enumerate(roads[:len(THROUGH)]):
        a, b = line[0], line[-1]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        d = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
        side = (-d[1], d[0])
        for t in range(20, int(length) - 20, 17):
            p = (a[0] + d[0] * t, a[1] + d[1] * t)
            dist_square = math.hypot(p[0] - SQUARE_CENTRE[0], p[1] - SQUARE_CENTRE[1])
            if dist_square > 75 or dist_square < SQUARE_RADIUS + 6:
                continue
            for s in (-1, 1):
                if rng.random() < 0.35:
                    continue
                x, z = p[0] + side[0] * s * 11.5, p[1] + side[1] * s * 11.5
                if road_distance((x, z), roads) < 8.5 or not free(x, z, 6):
                    continue
                yaw = math.degrees(math.atan2(-side[0] * s, -side[1] * s))
                model = rng.choice(['house_red.glb', 'house_blue.glb', 'shop.glb'])
                size = (10.2, 4.0, 7.2) if model == 'shop.glb' else (7.2, 5.4, 6.2)
                things.append(('Building', model, x, 0.0, z, yaw, ('box', size)))
                taken.append((x, z, 6.0))
    # Fences along the avenue's far stretches: fields behind them.
    for ri in (0, 1):
        a, b = roads[ri][0], roads[ri][-1]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        d = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
        side = (-d[1], d[0])
        yaw = math.degrees(math.atan2(d[0], d[1])) + 90
        for t in list(range(8, 40, 4)) + list(range(int(length) - 40, int(length) - 8, 4)):
            for s in (-1, 1):
                x, z = a[0] + d[0] * t + side[0] * s * 7, a[1] + d[1] * t + side[1] * s * 7
                if road_distance_lines((x, z), roads, skip=ri) < 9:
                    continue
                things.append(('Fence', 'fence.glb', x, terrain.height(x, z), z, yaw, None))
    # Trees in groves and alone, rocks on the slopes.
    kinds = ['tree_pine.glb', 'tree_round.glb', 'tree_poplar.glb']
    groves = [(rng.uniform(-140, 140), rng.uniform(-140, 140)) for _ in range(26)]
    attempts = 0
    trees = 0
    while trees < 230 and attempts < 6000:
        attempts += 1
        if rng.random() < 0.7:
            gx, gz = groves[rng.randrange(len(groves))]
            x, z = gx + rng.gauss(0, 12), gz + rng.gauss(0, 12)
        else:
            x, z = rng.uniform(-150, 150), rng.uniform(-150, 150)
        if abs(x) > 152 or abs(z) > 152 or road_distance((x, z), roads) < 10 or not free(x, z, 2.5):
            continue
        kind = kinds[0] if terrain.height(x, z) > 7 and rng.random() < 0.7 else rng.choice(kinds)
        things.append(('Tree', kind, x, terrain.height(x, z) - 0.1, z, rng.uniform(0, 360), ('trunk', None)))
        taken.append((x, z, 1.5))
        trees += 1
    rocks = 0
    while rocks < 55 and attempts < 12000:
        attempts += 1
        x, z = rng.uniform(-150, 150), rng.uniform(-150, 150)
        if road_distance((x, z), roads) < 9 or not free(x, z, 2.5):
            continue
        big = rng.random() < 0.35
        model = 'rock_large.glb' if big else 'rock_small.glb'
        things.append(('Rock', model, x, terrain.height(x, z) - 0.25, z, rng.uniform(0, 360),
                       ('box', (3.6, 2.2, 3.0)) if big else None))
        taken.append((x, z, 2.5 if big else 1.2))
        rocks += 1
    return things


# ---------------------------------------------------------------------------------------------------- scene text
def num(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else repr(v)


def vec(v):
    return '[' + ', '.join(num(c) for c in v) + ']'


def ground_text(tile_nodes, indent):
    pad = ' ' * indent
    lines = [pad + '{', pad + '  "name": "Ground",', pad + '  "children": [']
    rows = []
    for n in tile_nodes:
        mesh = 'terrain.glb/' + n.name
        rows.append(pad + '    {"name": "%s", "position": %s, "components": [{"type": "MeshRenderer", "mesh": "%s", '
                    '"castShadows": false}, {"type": "MeshCollider", "shape": "%s"}]}' % (n.name, vec(n.translation), mesh, mesh))
    lines.append(',\n'.join(rows))
    lines += [pad + '  ]', pad + '}']
    return '\n'.join(lines)


def world_text(things, indent):
    pad = ' ' * indent
    groups = {}
    counters = {}
    for kind, model, x, y, z, yaw, collider in things:
        counters[kind] = counters.get(kind, 0) + 1
        comps = ['{"type": "MeshRenderer", "mesh": "%s"}' % model]
        if collider and collider[0] == 'box':
            sx, sy, sz = collider[1]
            comps.append('{"type": "BoxCollider", "center": %s, "size": %s}' % (vec((0, sy / 2, 0)), vec((sx, sy, sz))))
        elif collider and collider[0] == 'trunk':
            comps.append('{"type": "CapsuleCollider", "center": [0, 2, 0], "radius": 0.45, "height": 4}')
        groups.setdefault(kind + 's', []).append(
            '{"name": "%s_%d", "position": %s, "rotation": %s, "components": [%s]}' % (
                kind, counters[kind], vec((x, y, z)), vec((0, yaw % 360, 0)), ', '.join(comps)))
    lines = [pad + '{', pad + '  "name": "World",', pad + '  "children": [']
    blocks = []
    # The road network never moves: one renderer draws the whole model (its pieces at their rest placements),
    # one draw call instead of one per piece.
    blocks.append(pad + '    {"name": "Roads", "components": [{"type": "MeshRenderer", "mesh": "roads.glb", '
                  '"castShadows": false}]}')
    for name in ('Buildings', 'Fences', 'Trees', 'Rocks'):
        rows = groups.get(name, [])
        block = [pad + '    {', pad + '      "name": "%s",' % name, pad + '      "children": [']
        block.append(',\n'.join(pad + '        ' + r for r in rows))
        block += [pad + '      ]', pad + '    }']
        blocks.append('\n'.join(block))
    lines.append(',\n'.join(blocks))
    lines += [pad + '  ]', pad + '}']
    return '\n'.join(lines)


def root_spans(text):
    """(name, start, end) of each element of the top-level "objects" array, by scanning brackets."""
    start = text.index('"objects"')
    i = text.index('[', start) + 1
    spans, depth, in_str, esc, obj_start = [], 0, False, False, None
    while i < len(text):
        ch = text[i]
        if in_str:
            if esc:
                esc = False
            elif ch == '\\':
                esc = True
            elif ch == '"':
                in_str = False
        elif ch == '"':
            in_str = True
        elif ch in '{[':
            if depth == 0 and ch == '{':
                obj_start = i
            depth += 1
        elif ch in '}]':
            if depth == 0:
                break
            depth -= 1
            if depth == 0 and ch == '}':
                name = json.loads(text[obj_start:i + 1]).get('name')
                spans.append((name, obj_start, i + 1))
        i += 1
    return spans


def patch_scene(path, ground, world):
    text = open(path, encoding='utf-8').read()
    spans = {name: (s, e) for name, s, e in root_spans(text)}
    gs, ge = spans['Ground']
    line_start = text.rfind('\n', 0, gs) + 1
    indent = gs - line_start
    g = ground(indent).lstrip()
    w = world(indent).lstrip()
    if 'World' in spans:
        ws, we = spans['World']
        pieces = sorted([(gs, ge, g), (ws, we, w)], reverse=True)
        for s, e, new in pieces:
            text = text[:s] + new + text[e:]
    else:
        text = text[:gs] + g + ',\n' + ' ' * indent + w + text[ge:]
    json.loads(text)  # still a valid scene
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    roads = road_polylines()
    terrain = Terrain(roads)
    tiles = terrain.tiles()
    pieces = road_pieces(roads)
    models = os.path.join(ROOT, 'content', 'models')
    os.makedirs(models, exist_ok=True)
    write_glb(os.path.join(models, 'terrain.glb'), tiles)
    write_glb(os.path.join(models, 'roads.glb'), pieces)
    things = scatter(terrain, roads, random.Random(2026))
    scene = os.path.join(ROOT, 'content', 'scenes', 'Level_1.json')
    patch_scene(scene, lambda ind: ground_text(tiles, ind), lambda ind: world_text(things, ind))
    print('terrain %d tiles, %d road pieces, %d scenery objects' % (len(tiles), len(pieces), len(things)))


if __name__ == '__main__':
    main()
