#!/usr/bin/env python3
"""Dresses the level variants and templates in the game's models: the box-built buses, creatures, trees, wreck,
first-aid box, stop signs, loot pieces and riders get the low-poly models of content/models, with their moving
parts (wheels turned by the vehicle, legs, tails and necks swung by the creature's animator states, riders'
limbs by their speed). Each variant keeps one bus, its route bus, with headlights; the variants grow harder
from the first to the last: more stops along the bus route, faster creatures, a shorter time budget, the last
ones at night.

Rewrites the "Levels" root object of content/scenes/Level_1.json (one line per component) and the loot and
rider templates. What is already dressed is left as it is, so the script can run again after designers add
content. Standard library only.

    scripts/dress-levels.py
"""
import collections
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import importlib.util  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..'))
_found = importlib.util.spec_from_file_location('make_world', os.path.join(HERE, 'make-world.py'))
make_world = importlib.util.module_from_spec(_found)
_found.loader.exec_module(make_world)


def comp_types(o):
    return [c.get('type') for c in o.get('components', [])]


def child(o, name):
    for c in o.get('children', []):
        if c.get('name') == name:
            return c
    return None


def dressed(o):
    return any('.glb' in json.dumps(c) for c in o.get('children', []))


def model_child(model, position=(0, 0, 0), rotation=None, scale=None, whole=False):
    node = {'name': 'Model', 'position': list(position)}
    if rotation:
        node['rotation'] = list(rotation)
    if scale:
        node['scale'] = list(scale)
    if whole:
        node['components'] = [{'type': 'MeshRenderer', 'mesh': model}]
    else:
        node['components'] = [{'type': 'Model', 'model': model}]
    return node


HUNTER_PARTS = [{'part': 'Visual/Model/LegL'}, {'part': 'Visual/Model/LegR', 'phase': 0.5},
                {'part': 'Visual/Model/Body/Tail', 'axis': [0, 1, 0], 'weight': 0.45, 'phase': 0.25},
                {'part': 'Visual/Model/Body/Head', 'weight': 0.2, 'phase': 0.1}]
GIANT_PARTS = [{'part': 'Visual/Model/LegFL'}, {'part': 'Visual/Model/LegBR'},
               {'part': 'Visual/Model/LegFR', 'phase': 0.5}, {'part': 'Visual/Model/LegBL', 'phase': 0.5},
               {'part': 'Visual/Model/Body/Neck', 'weight': 0.12, 'phase': 0.2},
               {'part': 'Visual/Model/Body/Tail', 'axis': [0, 1, 0], 'weight': 0.4, 'phase': 0.3}]
RIDER_PARTS = [{'part': 'Model/LegL'}, {'part': 'Model/LegR', 'phase': 0.5},
               {'part': 'Model/ArmL', 'phase': 0.5, 'weight': 0.8}, {'part': 'Model/ArmR', 'weight': 0.8}]


def dress_creature(o, model, scale, parameter, parts, amplitudes, rates):
    visual = child(o, 'Visual')
    if visual is None or dressed(visual):
        return False
    visual['children'] = [model_child(model, scale=(scale, scale, scale))]
    if 'LimbSwing' not in comp_types(o):
        o.setdefault('components', []).append({'type': 'LimbSwing', 'parameter': parameter, 'amplitudes': amplitudes,
                                               'rates': rates, 'parts': parts})
    return True


def dress_vehicle(o):
    """A bus: the body model under Visual (or in place of the box children), the wheel models on the objects the
    vehicle turns; a bus without wheel objects shows the model's own wheels, standing still."""
    vehicle = next(c for c in o['components'] if c.get('type') == 'Vehicle')
    wheels = vehicle.get('wheels', [])
    radius = vehicle.get('wheelRadius', 0.4)
    rest = vehicle.get('suspensionRestLength', 0.4)
    ground = vehicle.get('connectionHeight', -0.3) - rest - radius  # chassis y of the road under it
    box = next((c for c in o['components'] if c.get('type') == 'BoxCollider'), None)
    length = box['size'][2] if box else 10
    width = box['size'][0] if box else 2.6
    sz, sx = round(length / 10.0, 3), round(min(width / 2.6, 1.1), 3)
    sy = round(min(1.0, max(0.75, sz)), 3)
    visual = child(o, 'Visual')
    if visual is None:  # the boxes hang straight under the bus: they become its Visual
        keep = [c for c in o.get('children', []) if c.get('name') in ('HeadLights', 'Passengers') or
                c.get('name', '').startswith('Wheel')]
        o['children'] = keep
        visual = {'name': 'Visual', 'position': [0, 0, 0]}
        o['children'].insert(0, visual)
    if dressed(visual):
        return False
    if wheels:
        visual['children'] = [{'name': 'Model', 'position': [0, round(ground, 3), 0], 'scale': [sx, sy, sz],
                               'components': [{'type': 'MeshRenderer', 'mesh': 'bus.glb/Body'}]}]
        for path in wheels:
            w = child(o, path.split('/')[-1])
            if w is not None and not w.get('components'):
                k = round(radius / 0.5, 3)
                w['children'] = [{'name': 'Tyre', 'scale': [k, k, k], 'components': [
                    {'type': 'MeshRenderer', 'mesh': 'bus.glb/' + w['name']}]}]
    else:
        visual['children'] = [{'name': 'Model', 'position': [0, round(ground, 3), 0], 'scale': [sx, sy, sz],
                               'components': [{'type': 'MeshRenderer', 'mesh': 'bus.glb'}]}]
    return True


def add_catch(o, path):
    """A hunter that reaches the walking player fails the level: a trigger round its jaws, relayed to the level
    run's game-over path. The trigger switches itself off when it catches; the hunter's CatchRearm switches it on
    again after a head start of play, so a revived rider can get away and the hunter stays dangerous. True when
    something changed."""
    changed = False
    if child(o, 'Catch') is None:
        o.setdefault('children', []).append({'name': 'Catch', 'position': [0, 1, 0.6], 'components': [
            {'type': 'SphereCollider', 'isTrigger': True, 'radius': 1.1},
            {'type': 'OnTriggerEnvent', 'otherTag': 'Player',
             'OnTriggerEnterEvent': [{'target': 'GameManager', 'call': 'GameManager.OnLevelFail'}]}]})
        changed = True
    if 'CatchRearm' not in comp_types(o):
        o['components'].append({'type': 'CatchRearm', 'catchZone': path + '/Catch', 'headStart': CATCH_HEAD_START})
        changed = True
    return changed


CATCH_HEAD_START = 3  # seconds of play a revived rider has before the hunter that caught it can catch again


# The variants grow harder from the first to the last: one row per variant, in order.
#   hunter_speed   raptors after the rider, units/s; the walking player runs at 4 units/s
#   rex_speed      the rex after the bus, units/s
#   extra_stops    stops added to the route besides the pick-up and the drop-off
#   time_budget    seconds the rider has for the whole level: the autopilot needs 67 to 73 % of it (see the
#                  closing lines of --autoplay)
#   night          played in the dark, as the third is in the scene
#   rex_chases     whether the rex goes after the bus
#   rex_bite_cost  seconds a rex's bite on the bus takes off the countdown
#   bay_offset     units the stops' bays lie left of the bus's straight line (a lay-by across from the sign): a
#                  bus driven straight on passes by
Difficulty = collections.namedtuple('Difficulty', 'hunter_speed rex_speed extra_stops time_budget night rex_chases '
                                                  'rex_bite_cost bay_offset')
DIFFICULTY = [
    Difficulty(3.0, 7.0, 0, 30, False, False, 0, 0),
    Difficulty(3.15, 7.6, 0, 21, False, False, 0, 0),
    Difficulty(3.3, 8.2, 1, 36, True, True, 3, 3.0),
    Difficulty(3.45, 8.8, 2, 43, False, True, 3, 3.0),
    Difficulty(3.6, 9.4, 2, 53, False, True, 4, 3.5),
    Difficulty(3.8, 10.0, 3, 56, True, True, 4, 3.5),
]
REX_REARM = 8  # seconds of play before a rex that has bitten can bite again


def difficulty(index):
    """The row of variant `index`; variants past the table play as its last row."""
    return DIFFICULTY[min(index, len(DIFFICULTY) - 1)]


def harden(variant, index):
    row = difficulty(index)
    for o in variant.get('children', []):
        types = comp_types(o)
        hunter = 'FollowTargetAI' in types
        speed = row.hunter_speed if hunter else row.rex_speed if 'enemyfollow' in types else None
        for c in o.get('components', []) if speed is not None else []:
            if c.get('type') == 'NavMeshAgent':
                c['speed'] = speed
                if hunter:
                    # A faster raptor brakes harder too: it runs in without braking and must still come to a stop
                    # short of a rider standing still, as the slowest one does, and catch only one that moves at it.
                    c['acceleration'] = round(8 * (c['speed'] / DIFFICULTY[0].hunter_speed) ** 2, 2)
        for c in o.get('components', []):
            if c.get('type') == 'MissionManager':
                c['timeBudget'] = row.time_budget


def time_rule(variant):
    """Running out of time loses a variant: the level's own rule, kept in its mission rather than in the rider's
    vitals (which only log it)."""
    for o in variant.get('children', []):
        for c in o.get('components', []):
            if c.get('type') == 'MissionManager' and not c.get('onTimeUp'):
                c['onTimeUp'] = [{'target': 'GameManager', 'call': 'GameManager.OnLevelFail'}]


# The headlights' spot lights fade little over their range, so anything standing in the beam takes their whole
# intensity: 24 washed a rider and the road beside the bus to white. The road ahead reads by the pale pool.
BEAM_INTENSITY = 3
BEAM_RANGE = 35


def tame_headlights(variant):
    """The route bus's beams at the intensity and range above."""
    lamps = child(child(child(variant, 'RouteBus') or {}, 'HeadLights') or {}, 'Lamps') or {}
    for beam in lamps.get('children', []):
        for c in beam.get('components', []) if beam.get('name', '').startswith('Beam') else []:
            if c.get('type') == 'Light':
                c['intensity'], c['range'] = BEAM_INTENSITY, BEAM_RANGE


# Passengers aboard sit by the side windows: a head and shoulders against the glass band on each side, between
# the pillars (the bus's local frame: its model sits 1.3 below the origin, the glass 1.37 out from the middle).
PASSENGER_COLOURS = [[0.85, 0.3, 0.3, 1], [0.3, 0.4, 0.8, 1], [0.9, 0.6, 0.2, 1], [0.55, 0.35, 0.9, 1]]
PASSENGER_SEATS = [(-1, 2.3), (1, 0.7), (-1, -0.9), (1, -2.5)]  # (side, z) of each window they sit at
PASSENGER_SIDE_X = 1.385


def seat_passengers(variant):
    """The route bus's passengers by the windows instead of half through its roof."""
    group = child(child(variant, 'RouteBus') or {}, 'Passengers')
    if group is None:
        return
    kids = []
    for i, (colour, (side, z)) in enumerate(zip(PASSENGER_COLOURS, PASSENGER_SEATS)):
        x = round(side * PASSENGER_SIDE_X, 3)
        look = {'color': colour}
        kids.append({'name': 'Rider%d' % i, 'position': [x, 0, z], 'children': [
            {'name': 'Head', 'position': [0, 0.86, 0], 'scale': [0.05, 0.34, 0.3],
             'components': [{'type': 'MeshRenderer', 'mesh': 'sphere', 'material': {'color': [0.93, 0.76, 0.6, 1]},
                             'castShadows': False}]},
            {'name': 'Shoulders', 'position': [0, 0.47, 0], 'scale': [0.05, 0.42, 0.62],
             'components': [{'type': 'MeshRenderer', 'mesh': 'sphere', 'material': look, 'castShadows': False}]}]})
    group['children'] = kids


GATE_CLEARANCE = 5.0  # units along the road between a progress gate and a stop's bay


def stop_places(length, pick, extra):
    """Distances along the route of `extra` more stops, split before and after the pick-up so that the stops (and
    the bus's start) lie as far apart as they can."""
    best = None
    for before in range(extra + 1):
        after = extra - before
        gaps = [pick / (before + 1)] if before else []
        gaps += [(length - pick) / (after + 1)] if after else []
        gap = min(gaps) if gaps else 0
        if best is None or gap > best[0]:
            places = [pick * i / (before + 1) for i in range(1, before + 1)]
            places += [pick + (length - pick) * i / (after + 1) for i in range(1, after + 1)]
            best = (gap, places)
    return best[1]


def route_stops(variant, index):
    """The variant's extra stops, "RouteStop_1" on: copies of its pick-up stop (bay, sign, waiting riders) on the
    straight road from where its route bus starts to its drop-off. Laid again from scratch on every run."""
    name = variant['name']
    kids = variant['children']
    kids[:] = [c for c in kids if not c.get('name', '').startswith('RouteStop_')]
    bus, pick, drop = child(variant, 'RouteBus'), child(variant, 'PickUpStop'), child(variant, 'DropOffStop')
    if not (bus and pick and drop):
        return 0
    a, b, p = bus['position'], drop['position'], pick['position']
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    at = (p[0] - a[0]) * ux + (p[2] - a[2]) * uz
    places = stop_places(length, at, difficulty(index).extra_stops)
    text = json.dumps(pick)
    for k, t in enumerate(sorted(places), 1):
        stop_name = 'RouteStop_%d' % k
        stop = json.loads(text.replace('Levels/%s/PickUpStop' % name, 'Levels/%s/%s' % (name, stop_name)))
        stop['name'] = stop_name
        stop['position'] = [round(a[0] + ux * t, 3), 0, round(a[2] + uz * t, 3)]
        kids.insert(kids.index(drop), stop)
    return len(places)


BUS_TAG = 'Bus'  # the route bus's tag: what the route's progress gates count


def route_gates(variant):
    """The variant's progress gates ("Progress_1" on, which fill the route bar) lie across the bus's straight road,
    evenly spaced from where the route bus starts to its drop-off and kept clear of the stops' bays, and count the
    route bus. True when something changed."""
    gates = [c for c in variant.get('children', []) if c.get('name', '').startswith('Progress_')]
    bus, drop = child(variant, 'RouteBus'), child(variant, 'DropOffStop')
    if not (gates and bus and drop):
        return False
    before = json.dumps(gates) + json.dumps(bus.get('tag'))
    a, b = bus['position'], drop['position']
    dx, dz = b[0] - a[0], b[2] - a[2]
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    stops = [(c['position'][0] - a[0]) * ux + (c['position'][2] - a[2]) * uz for c in variant['children']
             if 'PickDropManager' in comp_types(c)]
    heading = round(math.degrees(math.atan2(dx, dz)), 1)
    for k, gate in enumerate(sorted(gates, key=lambda g: g['name']), 1):
        t = length * k / (len(gates) + 1)
        for stop in stops:
            if abs(t - stop) < GATE_CLEARANCE:
                t = stop - GATE_CLEARANCE if t < stop else stop + GATE_CLEARANCE
        gate['position'] = [round(a[0] + ux * t, 3), 0, round(a[2] + uz * t, 3)]
        gate['rotation'] = [0, heading, 0]
        for c in gate.get('components', []):
            if c.get('type') == 'AnotherTriggerEvent':
                c['otherTag'] = BUS_TAG
    if bus.get('tag') != BUS_TAG:
        items = list(bus.items())
        bus.clear()
        bus.update([items[0], ('tag', BUS_TAG)] + [kv for kv in items[1:] if kv[0] != 'tag'])
    return json.dumps(gates) + json.dumps(bus.get('tag')) != before


def one_bus(variant):
    """The route bus is the variant's bus: a second, story-built bus beside it goes, and the route bus gets the
    headlights the night variants switch on. True when something changed."""
    route = child(variant, 'RouteBus')
    if route is None:
        return False
    changed = False
    story = child(variant, 'Bus')
    if story is not None:
        variant['children'].remove(story)
        changed = True
    lamps = headlights(route)
    old = child(route, 'HeadLights')
    if old != lamps:  # laid again, so a change here reaches every bus
        route['children'] = [c for c in route.get('children', []) if c is not old] + [lamps]
        changed = True
    return changed


def headlights(bus):
    """Lamps on the bus's front, off until the night switches them on: two bright lenses, two spot lights down the
    road and a pale pool of light on the road ahead, so the beams read even where the lights reach little."""
    box = next((c for c in bus['components'] if c.get('type') == 'BoxCollider'), {'size': [2.8, 2.6, 10]})
    vehicle = next(c for c in bus['components'] if c.get('type') == 'Vehicle')
    ground = vehicle.get('connectionHeight', -0.3) - vehicle.get('suspensionRestLength', 0.4) - \
        vehicle.get('wheelRadius', 0.4)
    lamp_height = 0.85  # above the road
    front = round(box['size'][2] / 2 + 0.03, 3)
    side = round(box['size'][0] / 2 - 0.45, 3)
    lamps = []
    for tag, x in (('L', -side), ('R', side)):
        lamps.append({'name': 'Beam' + tag, 'position': [x, 0, 0.1], 'rotation': [12, 0, 0], 'components': [
            {'type': 'Light', 'lightType': 0, 'color': [1, 0.93, 0.78], 'intensity': BEAM_INTENSITY, 'range': BEAM_RANGE, 'spotAngle': 70,
             'shadows': False}]})
        lamps.append({'name': 'Lens' + tag, 'position': [x, 0, 0], 'scale': [0.6, 0.32, 0.06], 'components': [
            {'type': 'MeshRenderer', 'mesh': 'box', 'material': {'color': [1, 0.98, 0.88, 1], 'unlit': True},
             'castShadows': False}]})
    lamps.append({'name': 'Pool', 'position': [0, round(0.06 - lamp_height, 3), 14], 'scale': [0.7, 1, 2.6],
                  'components': [{'type': 'MeshRenderer', 'mesh': 'plane', 'material': {
                      'color': [1, 0.94, 0.72, 0.3], 'unlit': True}, 'castShadows': False}]})
    return {'name': 'HeadLights', 'tag': 'HeadLight', 'position': [0, round(ground + lamp_height, 3), front],
            'children': [{'name': 'Lamps', 'active': False, 'children': lamps}]}


def night(variant, index, night_of):
    """A night variant gets the third one's moon, night air and weather (sky, sun off, headlights on)."""
    if not difficulty(index).night or child(variant, 'Weather') is not None or night_of is None:
        return False
    src = night_of['name']
    for name in ('Moon', 'NightAir', 'Weather'):
        o = child(night_of, name)
        if o is not None:
            variant['children'].append(json.loads(json.dumps(o).replace('Levels/%s/' % src, 'Levels/%s/' % variant['name'])))
    return True


ALERTS = 'AlertCanvas'  # the root canvas of the level's cues, over the HUD and under the result screens


def alert_canvas():
    """The level's cues on a canvas of their own, so they stay when the HUD hides for a fail: the red edge of a
    creature close by, what a stop does to the bus ("Boarding..." then "GO!"), a bite, and "Caught!"."""
    def label(text, size, color):
        return {'name': 'Label', 'components': [
            {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
            {'type': 'Text', 'text': text, 'fontSize': size, 'color': color}]}

    def cue(name, text, size, color, y, width, seconds):
        comps = [{'type': 'RectTransform', 'sizeDelta': [width, size * 2], 'anchoredPosition': [0, y]},
                 {'type': 'Image', 'sprite': 'panel.png', 'imageType': 1, 'color': [0.06, 0.07, 0.1, 0.78],
                  'raycastTarget': False}]
        if seconds:
            comps.append({'type': 'SetFalseMe', 'time': seconds})
        return {'name': name, 'active': False, 'components': comps, 'children': [label(text, size, color)]}
    edge = {'name': 'DangerEdge', 'components': [
        {'type': 'RectTransform', 'anchorMin': [0, 0], 'anchorMax': [1, 1], 'sizeDelta': [0, 0]},
        {'type': 'Image', 'enabled': False, 'sprite': 'danger_edge.png', 'imageType': 1, 'fillCenter': False,
         'raycastTarget': False},
        {'type': 'DangerWarning', 'edge': ALERTS + '/DangerEdge', 'warnDistance': 8}]}
    return {'name': ALERTS, 'components': [{'type': 'Canvas', 'sortingOrder': 8}], 'children': [
        edge,
        # under the dialogue boxes, above the rider; a bite's cue below the rider
        cue('Boarding', 'Boarding... wait', 52, [1, 0.86, 0.3, 1], 100, 560, 0),
        cue('Go', 'GO!', 72, [0.4, 1, 0.45, 1], 100, 320, 1.5),
        cue('Bitten', 'Bitten by the rex!', 48, [1, 0.45, 0.35, 1], -165, 620, 1.5),
        cue('Caught', 'Caught!', 96, [1, 0.3, 0.25, 1], -60, 560, 1.5)]}


def show(path, on):
    return {'target': path, 'call': 'SceneObject.SetActive', 'arg': on}


def stop_cues(variant):
    """The player sees what a stop does: the bus's BusStopEvents shows "Boarding..." while a pick-up holds it and
    "GO!" as the brake lets go. A level-ending drop-off keeps the bus braked: the level is over, there is no "GO!"."""
    bus = child(variant, 'RouteBus')
    if bus is None:
        return
    bus['components'] = [c for c in bus['components'] if c.get('type') != 'BusStopEvents']
    bus['components'].append({'type': 'BusStopEvents',
                              'onBusStopped': [show(ALERTS + '/Go', False), show(ALERTS + '/Boarding', True)],
                              'onMoveBus': [show(ALERTS + '/Boarding', False), show(ALERTS + '/Go', True)]})
    for o in variant.get('children', []):
        for c in o.get('components', []):
            if c.get('type') == 'PickDropManager' and c.get('levelEndDrop'):
                c['dropEvnt'] = [e for e in c.get('dropEvnt', []) if e.get('call') != 'PickDropManager.PickDropComplete']


def goal_after_drop_off(variant):
    """The goal opens once the level-ending drop-off is done (with the passengers getting off), so a level cannot
    be finished on foot without the bus; the goal then ends it early, as the drop-off would 10 s later."""
    goal = child(variant, 'Goal')
    drop = child(variant, 'DropOffStop')
    if goal is None or drop is None:
        return
    items = [kv for kv in goal.items() if kv[0] not in ('name', 'active')]
    goal.clear()
    goal.update([('name', 'Goal'), ('active', False)] + items)
    path = 'Levels/%s/Goal' % variant['name']
    for c in drop.get('components', []):
        if c.get('type') == 'PickDropManager':
            c['dropEvnt'] = [e for e in c.get('dropEvnt', []) if e.get('target') != path] + [show(path, True)]


def solid_body(o, radius, height):
    """A creature's body that the bus, the rider and the camera's line of sight meet instead of passing through: a
    child "Body" with a kinematic body (the agent moves the creature, the body follows) and an upright capsule. A
    child of its own, so the creature's catch or bite trigger stays a trigger of its own."""
    o['components'] = [c for c in o['components'] if c.get('type') not in ('Rigidbody', 'CapsuleCollider', 'KeepClear')]
    o['components'].append({'type': 'KeepClear', 'margin': 1})  # stands off the bus rather than shoving it
    o['children'] = [c for c in o.get('children', []) if c.get('name') != 'Body']
    o['children'].append({'name': 'Body', 'components': [
        {'type': 'Rigidbody', 'isKinematic': True, 'useGravity': False},
        {'type': 'CapsuleCollider', 'center': [0, round(height / 2, 2), 0], 'radius': radius, 'height': height}]})


REX_STOPPING = 8.0  # units from the bus's middle at which the rex's agent stops: clear of a 10-unit bus's ends


def creature_threat(variant, index):
    """Creatures that threaten: solid bodies; a raptor's catch says "Caught!" before the game-over screen; from
    the third variant the rex chases the bus, and its bite (a trigger at its jaws, counting the bus) costs time,
    armed again by CatchRearm a few seconds later."""
    name = variant['name']
    for o in variant.get('children', []):
        types = comp_types(o)
        path = 'Levels/%s/%s' % (name, o['name'])
        if 'FollowTargetAI' in types:
            solid_body(o, 0.5, 2.0)
            zone = child(o, 'Catch')
            for c in zone.get('components', []) if zone else []:
                if c.get('type') == 'OnTriggerEnvent':
                    c['OnTriggerEnterEvent'] = [show(ALERTS + '/Caught', True)] + [
                        e for e in c['OnTriggerEnterEvent'] if e.get('target') != ALERTS + '/Caught']
        if 'enemyfollow' not in types:
            continue
        solid_body(o, 1.0, 3.6)
        chases = difficulty(index).rex_chases
        for c in o['components']:
            if c.get('type') == 'enemyfollow':
                c['isActive'] = not chases
            if c.get('type') == 'NavMeshAgent':
                c['stoppingDistance'] = REX_STOPPING
        o['components'] = [c for c in o['components'] if c.get('type') not in ('CreatureHit', 'CatchRearm')]
        o['children'] = [c for c in o.get('children', []) if c.get('name') != 'Bite']
        if not chases:
            continue
        o['components'] += [{'type': 'CreatureHit', 'timeCost': difficulty(index).rex_bite_cost},
                            {'type': 'CatchRearm', 'catchZone': path + '/Bite', 'headStart': REX_REARM}]
        o['children'].append({'name': 'Bite', 'position': [0, 1.5, 2.2], 'components': [
            {'type': 'SphereCollider', 'isTrigger': True, 'radius': 3.0},
            {'type': 'OnTriggerEnvent', 'otherTag': BUS_TAG, 'OnTriggerEnterEvent': [
                {'target': path, 'call': 'CreatureHit.Hit'}, show(ALERTS + '/Bitten', True)]}]})


BAY_HEIGHT = 1.1  # the bay's origin at the bus's ride height, so a bus placed onto it stands on its wheels


def lay_by(variant, index):
    """From the third variant every stop's bay lies left of the bus's straight line, so the bus
    must be steered into each and straightened in it. Every bay's origin sits at the bus's ride height
    (the stop does not test height) with its painted box on the road. Laid again on every run."""
    offset = difficulty(index).bay_offset
    for o in variant.get('children', []):
        bay = child(o, 'Parking')
        if bay is None or 'PickDropManager' not in comp_types(o):
            continue
        side = -offset
        items = [kv for kv in bay.items() if kv[0] not in ('name', 'position')]
        bay.clear()
        bay.update([('name', 'Parking'), ('position', [side, BAY_HEIGHT, 0])] + items)
        for v in bay.get('children', []):
            if v.get('name') == 'Visual':
                v['position'] = [0, round(0.02 - BAY_HEIGHT, 3), 0]


# Where a giant stands instead, by variant: seen from the start view, the last variant's stood behind the countdown
# and the pause button (38 degrees right of the view at 1920 x 1080); now 25 degrees right, as far away.
GIANT_PLACES = {5: [27.8, 0, 8.1]}


def out_from_behind_hud(variant, index):
    """The giant stands where the player sees it at the start, clear of the HUD."""
    giant = child(variant, 'Brachiosaurus')
    if giant is not None and index in GIANT_PLACES:
        giant['position'] = list(GIANT_PLACES[index])


TREE_KINDS = ['tree_pine.glb', 'tree_round.glb', 'tree_poplar.glb']


def dress(o, counts, parent=''):
    types = comp_types(o)
    name = o.get('name', '')
    path = parent + '/' + name if parent else name
    if 'Vehicle' in types:
        counts['vehicles'] += dress_vehicle(o)
        if 'VehicleAudio' not in types:
            o['components'] += [{'type': 'AudioSource', 'clip': 'engine_loop.wav', 'loop': True, 'volume': 0},
                                {'type': 'VehicleAudio'}]
    elif 'FollowTargetAI' in types:
        counts['creatures'] += dress_creature(o, 'hunter.glb', 0.6, 'ABC', HUNTER_PARTS, [3, 28, 40], [0.4, 2.2, 3.0])
        counts['catchers'] += add_catch(o, path)
    elif 'enemyfollow' in types:
        counts['creatures'] += dress_creature(o, 'hunter.glb', 1.1, 'RexAnim', HUNTER_PARTS, [3, 30, 22], [0.3, 2.0, 1.2])
        if 'AnimatorCue' not in types:  # it roars as its chase starts
            o['components'] += [{'type': 'AudioSource', 'playOnAwake': False},
                                {'type': 'AnimatorCue', 'parameter': 'RexAnim', 'value': 1, 'clip': 'roar.wav'}]
    elif 'BrachAnimController' in types:
        counts['creatures'] += dress_creature(o, 'giant.glb', 1.0, 'State', GIANT_PARTS, [4, 14, 14], [0.25, 0.6, 0.6])
    elif 'TreeSwinger' in types:
        for i, tree in enumerate(o.get('children', [])):
            if tree.get('children') and not dressed(tree):
                tree['children'] = [model_child(TREE_KINDS[(i + len(name)) % 3], whole=True)]
                counts['trees'] += 1
        return
    elif name == 'CrashedHeli' and not dressed(o):
        o['children'] = [model_child('heli_wreck.glb', rotation=(0, 180, 0), whole=True)]
        counts['props'] += 1
    elif name == 'CrashAnimation' and not dressed(o):
        o['children'] = [c for c in o.get('children', []) if not c.get('components') or
                         'MeshRenderer' not in comp_types(c)] + [model_child('heli_wreck.glb', (0, -1, 0), whole=True)]
        counts['props'] += 1
    elif name == 'FirstAidBox' and not dressed(o):
        o['children'] = [model_child('first_aid.glb', whole=True)]
        counts['props'] += 1
    elif name == 'SignPost':
        visual = child(o, 'Visual')
        if visual is not None and not dressed(visual):
            visual['children'] = [model_child('bus_stop.glb', (0, 0, -1.2), rotation=(0, 90, 0), whole=True)]
            counts['props'] += 1
    for c in o.get('children', []):
        dress(c, counts, path)


LOOT = {'Loot_Coin': ('coin.glb', 1.0), 'Loot_FirstAid': ('first_aid.glb', 1.0),
        'Loot_AmmoCrate': ('ammo_crate.glb', 1.0), 'Loot_XPGem': ('xp_gem.glb', 1.0)}
RIDERS = {'Rider_Ranger': 'rider_ranger.glb', 'Rider_Scout': 'rider_scout.glb', 'Rider_Warden': 'rider_warden.glb'}


def dress_templates():
    done = 0
    folder = os.path.join(ROOT, 'content', 'templates')
    for name, (model, scale) in LOOT.items():
        path = os.path.join(folder, name + '.json')
        t = json.load(open(path))
        visual = child(t, 'Visual')
        if visual is None or dressed(visual):
            continue
        # The models stand on their base; the coin and gem are centred, so they hover as the boxes did.
        centred = model in ('coin.glb', 'xp_gem.glb')
        visual['children'] = [model_child(model, (0, 0 if centred else -0.3, 0), whole=True,
                                          scale=None if scale == 1 else (scale, scale, scale))]
        json.dump(t, open(path, 'w'), indent=2)
        open(path, 'a').write('\n')
        done += 1
    for name, model in RIDERS.items():
        path = os.path.join(folder, name + '.json')
        t = json.load(open(path))
        if dressed(t):
            continue
        t['children'] = [c for c in t.get('children', []) if c.get('name') not in ('Body', 'Visor')]
        t['children'].insert(0, model_child(model))
        t['components'].append({'type': 'LimbSwing', 'amplitudes': [2, 30, 45], 'rates': [0.3, 1.6, 2.6],
                                'walkSpeed': 0.4, 'runSpeed': 3.0, 'parts': RIDER_PARTS})
        json.dump(t, open(path, 'w'), indent=2)
        open(path, 'a').write('\n')
        done += 1
    return done


def clear_of_roads(variant, roads):
    """Moves the variant's roadside trees off the asphalt: each to the nearest spot at least 6.5 units from
    every road's centre line and 3 units from the other trees, across the road it stood on. A tree with no such
    spot within 30 units (where the roads cross near the square) is taken out. Returns (moved, taken out)."""
    moved = dropped = 0
    groups = [g for g in variant.get('children', []) if 'TreeSwinger' in comp_types(g)]

    def at(group, tree):
        gp, p = group.get('position', [0, 0, 0]), tree.get('position', [0, 0, 0])
        return p[0] + gp[0], p[2] + gp[2]
    # Where the variant's trees stand clear, so that moved ones do not crowd onto them or onto one spot.
    standing = [at(g, t) for g in groups for t in g.get('children', [])
                if make_world.road_distance_lines(at(g, t), roads) >= 6.5]

    def clear(q):
        return make_world.road_distance_lines(q, roads) >= 6.5 and all(math.hypot(q[0] - a, q[1] - b) >= 3
                                                                         for a, b in standing)
    for group in groups:
        gp = group.get('position', [0, 0, 0])
        kept = []
        for tree in group.get('children', []):
            p = tree.get('position', [0, 0, 0])
            x, z = p[0] + gp[0], p[2] + gp[2]
            if make_world.road_distance_lines((x, z), roads) >= 6.5:
                kept.append(tree)
                continue
            best = None
            for k in range(1, 60):
                for sx, sz in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)):
                    q = (x + sx * k * 0.5, z + sz * k * 0.5)
                    if clear(q):
                        best = q
                        break
                if best:
                    break
            if best:
                tree['position'] = [round(best[0] - gp[0], 2), p[1], round(best[1] - gp[2], 2)]
                kept.append(tree)
                standing.append(best)
                moved += 1
            else:
                dropped += 1
        group['children'] = kept
    return moved, dropped


def with_alert_canvas(text, indent):
    """The scene text with its AlertCanvas root laid again (added after the last root the first time)."""
    spans = {name: (s, e) for name, s, e in make_world.root_spans(text)}
    laid = fmt(alert_canvas(), ' ' * indent).lstrip()
    if ALERTS in spans:
        s, e = spans[ALERTS]
        return text[:s] + laid + text[e:]
    last = max(e for s, e in spans.values())
    return text[:last] + ',\n' + ' ' * indent + laid + text[last:]


def fmt(o, pad):
    """A scene object on several lines: each component on one line, children nested."""
    inner = pad + '  '
    lines = []
    for k, v in o.items():
        if k == 'components':
            comps = (',\n').join(inner + '  ' + json.dumps(c) for c in v)
            lines.append(inner + '"components": [\n' + comps + '\n' + inner + ']')
        elif k == 'children':
            kids = (',\n').join(fmt(c, inner + '  ') for c in v)
            lines.append(inner + '"children": [\n' + kids + '\n' + inner + ']')
        else:
            lines.append(inner + json.dumps(k) + ': ' + json.dumps(v))
    return pad + '{\n' + ',\n'.join(lines) + '\n' + pad + '}'


def main():
    path = os.path.join(ROOT, 'content', 'scenes', 'Level_1.json')
    text = open(path, encoding='utf-8').read()
    spans = {name: (s, e) for name, s, e in make_world.root_spans(text)}
    s, e = spans['Levels']
    levels = json.loads(text[s:e])
    counts = {'vehicles': 0, 'creatures': 0, 'trees': 0, 'props': 0, 'catchers': 0, 'moved': 0, 'buses': 0,
              'stops': 0, 'nights': 0, 'dropped': 0,
              'gates': 0}
    variants = [v for v in levels.get('children', []) if v.get('name', '').startswith('Level_')]
    night_of = next((v for v in variants if child(v, 'Weather') is not None), None)
    for i, variant in enumerate(variants):
        counts['buses'] += one_bus(variant)
        counts['nights'] += night(variant, i, night_of)
    dress(levels, counts)
    roads = make_world.road_polylines()
    for i, variant in enumerate(variants):
        harden(variant, i)
        time_rule(variant)
        tame_headlights(variant)
        seat_passengers(variant)
        counts['stops'] += route_stops(variant, i)
        counts['gates'] += route_gates(variant)
        stop_cues(variant)
        goal_after_drop_off(variant)
        creature_threat(variant, i)
        lay_by(variant, i)
        out_from_behind_hud(variant, i)
        moved, dropped = clear_of_roads(variant, roads)
        counts['moved'] += moved
        counts['dropped'] += dropped
    indent = s - (text.rfind('\n', 0, s) + 1)
    text = text[:s] + fmt(levels, ' ' * indent).lstrip() + text[e:]
    text = with_alert_canvas(text, indent)
    json.loads(text)
    open(path, 'w', encoding='utf-8').write(text)
    templates = dress_templates()
    print('dressed %(vehicles)d vehicles, %(creatures)d creatures (%(catchers)d catching), %(trees)d trees, '
          '%(props)d props, %(moved)d trees moved off the roads and %(dropped)d taken out, %(buses)d buses made the only one, '
          '%(stops)d route stops, %(gates)d routes given their gates, %(nights)d variants made night' % counts +
          ', %d templates' % templates)


if __name__ == '__main__':
    main()
