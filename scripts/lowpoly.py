"""Low-poly, flat-shaded geometry and a glTF 2.0 binary (.glb) writer, shared by the model and world generators.

Every triangle carries its own three vertices, its face normal and one colour, so the models look faceted
without textures. Output is byte-for-byte repeatable: numbers are rounded before packing and the JSON is
written with a fixed key order.
"""
import json
import math
import struct


def v_add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def v_sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def v_scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def v_cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def v_dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def v_norm(a):
    n = math.sqrt(v_dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n, sum(p[2] for p in points) / n)


def rot_x(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rot_y(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rot_z(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def quat_y(deg):
    a = math.radians(deg) / 2
    return (0.0, math.sin(a), 0.0, math.cos(a))


class Mesh:
    """Flat-shaded triangles, each with one colour (r, g, b) in 0..1."""

    def __init__(self):
        self.tris = []

    def tri(self, a, b, c, color, outside=None):
        """A triangle; with `outside` given, wound so that its face points away from that point."""
        n = v_cross(v_sub(b, a), v_sub(c, a))
        if v_dot(n, n) < 1e-14:
            return
        if outside is not None and v_dot(n, v_sub(centroid((a, b, c)), outside)) < 0:
            b, c = c, b
        self.tris.append((a, b, c, color))

    def quad(self, a, b, c, d, color, outside=None):
        self.tri(a, b, c, color, outside)
        self.tri(a, c, d, color, outside)

    def block(self, corners, color, faces=None):
        """A six-faced solid from eight corners: bottom four then top four, each ring going
        (-x,-z) (+x,-z) (+x,+z) (-x,+z). `faces` may give per-face colours: a dict with keys
        'top', 'bottom', 'left', 'right', 'front', 'back'."""
        c = centroid(corners)
        b0, b1, b2, b3, t0, t1, t2, t3 = corners
        faces = faces or {}
        self.quad(b0, b1, b2, b3, faces.get('bottom', color), c)
        self.quad(t0, t1, t2, t3, faces.get('top', color), c)
        self.quad(b0, b1, t1, t0, faces.get('back', color), c)
        self.quad(b2, b3, t3, t2, faces.get('front', color), c)
        self.quad(b1, b2, t2, t1, faces.get('right', color), c)
        self.quad(b3, b0, t0, t3, faces.get('left', color), c)

    def box(self, center, size, color, faces=None, turn=None):
        """An axis-aligned box, or turned (degrees about x, y, z in that order) about its centre."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        local = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz), (-hx, -hy, hz),
                 (-hx, hy, -hz), (hx, hy, -hz), (hx, hy, hz), (-hx, hy, hz)]
        if turn:
            local = [rot_y(rot_z(rot_x(p, turn[0]), turn[2]), turn[1]) for p in local]
        self.block([v_add(center, p) for p in local], color, faces)

    def taper(self, bottom, bottom_size, top, top_size, color, faces=None):
        """A box whose bottom and top rectangles (width x, depth z) sit at given centres: limbs, necks, roofs."""
        bx, bz = bottom_size[0] / 2, bottom_size[1] / 2
        tx, tz = top_size[0] / 2, top_size[1] / 2
        corners = [v_add(bottom, (-bx, 0, -bz)), v_add(bottom, (bx, 0, -bz)), v_add(bottom, (bx, 0, bz)),
                   v_add(bottom, (-bx, 0, bz)), v_add(top, (-tx, 0, -tz)), v_add(top, (tx, 0, -tz)),
                   v_add(top, (tx, 0, tz)), v_add(top, (-tx, 0, tz))]
        self.block(corners, color, faces)

    def segment(self, a, b, width, height, color):
        """A box from point a to point b (along its length), `width` across in x and `height` across the other way:
        tails and necks that run along z."""
        axis = v_norm(v_sub(b, a))
        side = v_norm(v_cross((0.0, 1.0, 0.0), axis)) if abs(axis[1]) < 0.99 else (1.0, 0.0, 0.0)
        up = v_norm(v_cross(axis, side))
        w0, h0 = width[0] / 2, height[0] / 2
        w1, h1 = width[1] / 2, height[1] / 2

        def ring(p, w, h):
            return [v_add(p, v_add(v_scale(side, sx * w), v_scale(up, sy * h)))
                    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
        r0, r1 = ring(a, w0, h0), ring(b, w1, h1)
        c = centroid(r0 + r1)
        for i in range(4):
            j = (i + 1) % 4
            self.quad(r0[i], r0[j], r1[j], r1[i], color, c)
        self.quad(*r0, color, c)
        self.quad(*r1, color, c)

    def prism(self, center, radius, y0, y1, sides, color, top_radius=None, cap=None, turn=0.0):
        """An upright n-sided prism or frustum about `center` (x, z) from height y0 to y1."""
        top_radius = radius if top_radius is None else top_radius
        cx, cz = center
        ring0, ring1 = [], []
        for i in range(sides):
            a = 2 * math.pi * i / sides + math.radians(turn)
            ring0.append((cx + radius * math.cos(a), y0, cz + radius * math.sin(a)))
            ring1.append((cx + top_radius * math.cos(a), y1, cz + top_radius * math.sin(a)))
        mid = (cx, (y0 + y1) / 2, cz)
        for i in range(sides):
            j = (i + 1) % sides
            if top_radius > 1e-6:
                self.quad(ring0[i], ring0[j], ring1[j], ring1[i], color, mid)
            else:
                self.tri(ring0[i], ring0[j], ring1[0], color, mid)
        bottom = (cx, y0, cz)
        for i in range(sides):
            self.tri(bottom, ring0[i], ring0[(i + 1) % sides], color, (cx, y0 + 1, cz))
        if top_radius > 1e-6:
            top = (cx, y1, cz)
            for i in range(sides):
                self.tri(top, ring1[i], ring1[(i + 1) % sides], cap or color, (cx, y1 - 1, cz))

    def wheel(self, center, radius, width, sides, tyre, hub):
        """A wheel turning about x: a tyre prism with hub discs on both faces."""
        x, y, z = center
        hw = width / 2
        ring = [(radius * math.cos(2 * math.pi * i / sides), radius * math.sin(2 * math.pi * i / sides))
                for i in range(sides)]
        for i in range(sides):
            j = (i + 1) % sides
            a0 = (x - hw, y + ring[i][1], z + ring[i][0])
            a1 = (x - hw, y + ring[j][1], z + ring[j][0])
            b0 = (x + hw, y + ring[i][1], z + ring[i][0])
            b1 = (x + hw, y + ring[j][1], z + ring[j][0])
            self.quad(a0, a1, b1, b0, tyre, center)
            for sx in (-1, 1):
                face = (x + sx * hw, y, z)
                inner = 0.55
                p0 = (x + sx * hw, y + ring[i][1], z + ring[i][0])
                p1 = (x + sx * hw, y + ring[j][1], z + ring[j][0])
                q0 = (x + sx * hw, y + ring[i][1] * inner, z + ring[i][0] * inner)
                q1 = (x + sx * hw, y + ring[j][1] * inner, z + ring[j][0] * inner)
                self.quad(p0, p1, q1, q0, tyre, center)
                self.tri(face, q0, q1, hub, center)

    def blob(self, center, radii, color, rng=None, jitter=0.0, rings=4, sides=7):
        """A low-poly rounded lump (crowns, rocks): latitude rings of `sides` points, optionally jittered."""
        cx, cy, cz = center
        rx, ry, rz = radii
        pts = []
        for r in range(1, rings):
            lat = math.pi * r / rings
            row = []
            for s in range(sides):
                lon = 2 * math.pi * (s + 0.5 * (r % 2)) / sides
                k = 1.0 + (rng.uniform(-jitter, jitter) if rng else 0.0)
                row.append((cx + rx * k * math.sin(lat) * math.cos(lon), cy + ry * k * math.cos(lat),
                            cz + rz * k * math.sin(lat) * math.sin(lon)))
            pts.append(row)
        top, bottom = (cx, cy + ry, cz), (cx, cy - ry, cz)
        shade = color if callable(color) else (lambda p: color)
        for s in range(sides):
            t = (s + 1) % sides
            a, b = pts[0][s], pts[0][t]
            self.tri(top, a, b, shade(centroid((top, a, b))), center)
            a, b = pts[-1][s], pts[-1][t]
            self.tri(bottom, a, b, shade(centroid((bottom, a, b))), center)
        for r in range(len(pts) - 1):
            for s in range(sides):
                t = (s + 1) % sides
                a, b, c, d = pts[r][s], pts[r][t], pts[r + 1][t], pts[r + 1][s]
                col = shade(centroid((a, b, c, d)))
                self.tri(a, b, c, col, center)
                self.tri(a, c, d, col, center)

    def extend(self, other):
        self.tris.extend(other.tris)


class Node:
    def __init__(self, name, mesh=None, translation=(0.0, 0.0, 0.0), rotation=None, children=()):
        self.name = name
        self.mesh = mesh
        self.translation = translation
        self.rotation = rotation
        self.children = list(children)


def _r(x):
    return round(x, 4) + 0.0  # + 0.0 turns -0.0 into 0.0


def write_glb(path, roots, generator='Tarnwick lowpoly generator'):
    """Writes the node trees `roots` as one scene. Mesh vertices: POSITION, NORMAL (float) and COLOR_0
    (normalised unsigned bytes, alpha 255); indices unsigned 16-bit (a mesh holds at most 65535 vertices)."""
    nodes, meshes, accessors, views = [], [], [], []
    blob = bytearray()

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({'buffer': 0, 'byteOffset': len(blob), 'byteLength': len(data), 'target': target})
        blob.extend(data)
        return len(views) - 1

    def add_mesh(mesh, name):
        count = 3 * len(mesh.tris)
        if count > 65535:
            raise ValueError('%s: %d vertices do not fit 16-bit indices' % (name, count))
        pos, nrm, col = bytearray(), bytearray(), bytearray()
        lo, hi = [1e30] * 3, [-1e30] * 3
        for a, b, c, color in mesh.tris:
            n = v_norm(v_cross(v_sub(b, a), v_sub(c, a)))
            rgba = bytes([max(0, min(255, int(round(ch * 255)))) for ch in color[:3]] + [255])
            for p in (a, b, c):
                p = (_r(p[0]), _r(p[1]), _r(p[2]))
                for k in range(3):
                    lo[k], hi[k] = min(lo[k], p[k]), max(hi[k], p[k])
                pos += struct.pack('<3f', *p)
                nrm += struct.pack('<3f', _r(n[0]), _r(n[1]), _r(n[2]))
                col += rgba
        idx = struct.pack('<%dH' % count, *range(count))
        base = len(accessors)
        accessors.append({'bufferView': add_view(pos, 34962), 'componentType': 5126, 'count': count,
                          'type': 'VEC3', 'min': [struct.unpack('<f', struct.pack('<f', v))[0] for v in lo],
                          'max': [struct.unpack('<f', struct.pack('<f', v))[0] for v in hi]})
        accessors.append({'bufferView': add_view(nrm, 34962), 'componentType': 5126, 'count': count, 'type': 'VEC3'})
        accessors.append({'bufferView': add_view(col, 34962), 'componentType': 5121, 'normalized': True,
                          'count': count, 'type': 'VEC4'})
        accessors.append({'bufferView': add_view(idx, 34963), 'componentType': 5123, 'count': count, 'type': 'SCALAR'})
        meshes.append({'name': name, 'primitives': [{
            'attributes': {'POSITION': base, 'NORMAL': base + 1, 'COLOR_0': base + 2}, 'indices': base + 3}]})
        return len(meshes) - 1

    def add_node(node):
        index = len(nodes)
        entry = {'name': node.name}
        nodes.append(entry)
        if any(abs(t) > 1e-9 for t in node.translation):
            entry['translation'] = [_r(t) for t in node.translation]
        if node.rotation:
            entry['rotation'] = [_r(q) for q in node.rotation]
        if node.mesh is not None and node.mesh.tris:
            entry['mesh'] = add_mesh(node.mesh, node.name)
        if node.children:
            entry['children'] = [add_node(c) for c in node.children]
        return index

    scene_nodes = [add_node(r) for r in roots]
    while len(blob) % 4:
        blob.append(0)
    doc = {'asset': {'version': '2.0', 'generator': generator}, 'scene': 0, 'scenes': [{'nodes': scene_nodes}],
           'nodes': nodes, 'meshes': meshes, 'accessors': accessors, 'bufferViews': views,
           'buffers': [{'byteLength': len(blob)}]}
    text = json.dumps(doc, separators=(',', ':')).encode('utf-8')
    while len(text) % 4:
        text += b' '
    total = 12 + 8 + len(text) + 8 + len(blob)
    with open(path, 'wb') as f:
        f.write(struct.pack('<4sII', b'glTF', 2, total))
        f.write(struct.pack('<I4s', len(text), b'JSON'))
        f.write(text)
        f.write(struct.pack('<I4s', len(blob), b'BIN\x00'))
        f.write(bytes(blob))
