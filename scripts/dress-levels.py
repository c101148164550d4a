#!/usr/bin/env python3
"""Dresses the level variants and templates in the game's models: the box-built buses, creatures, trees, wreck,
first-aid box, stop signs, loot pieces and riders get the low-poly models of content/models, with their moving
parts (wheels turned by the vehicle, legs, tails and necks swung by the creature's animator states, riders'
limbs by their speed).

Rewrites the "Levels" root object of content/scenes/Level_1.json (one line per component) and the loot and
rider templates. What is already dressed is left as it is, so the script can run again after designers add
content. Standard library only.

    scripts/dress-levels.py
"""
import json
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


def add_catch(o):
    """A hunter that reaches the walking player fails the level: a trigger round its jaws, relayed to the level
    run's game-over path."""
    if child(o, 'Catch') is not None:
        return False
    o.setdefault('children', []).append({'name': 'Catch', 'position': [0, 1, 0.6], 'components': [
        {'type': 'SphereCollider', 'isTrigger': True, 'radius': 1.1},
        {'type': 'OnTriggerEnvent', 'otherTag': 'Player',
         'OnTriggerEnterEvent': [{'target': 'GameManager', 'call': 'GameManager.OnLevelFail'}]}]})
    return True


# Hunters on foot grow faster from the first variant to the last; the walking player runs at 4 units/s.
HUNTER_SPEEDS = [3.0, 3.1, 3.2, 3.3, 3.45, 3.6]


def harden(variant, index):
    for o in variant.get('children', []):
        if 'FollowTargetAI' in comp_types(o):
            for c in o['components']:
                if c.get('type') == 'NavMeshAgent':
                    c['speed'] = HUNTER_SPEEDS[min(index, len(HUNTER_SPEEDS) - 1)]


TREE_KINDS = ['tree_pine.glb', 'tree_round.glb', 'tree_poplar.glb']


def dress(o, counts):
    types = comp_types(o)
    name = o.get('name', '')
    if 'Vehicle' in types:
        counts['vehicles'] += dress_vehicle(o)
        if 'VehicleAudio' not in types:
            o['components'] += [{'type': 'AudioSource', 'clip': 'engine_loop.wav', 'loop': True, 'volume': 0},
                                {'type': 'VehicleAudio'}]
    elif 'FollowTargetAI' in types:
        counts['creatures'] += dress_creature(o, 'hunter.glb', 0.6, 'ABC', HUNTER_PARTS, [3, 28, 40], [0.4, 2.2, 3.0])
        counts['catchers'] += add_catch(o)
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
        dress(c, counts)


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
    every road's centre line, across the road it stood on."""
    moved = 0
    for group in variant.get('children', []):
        if 'TreeSwinger' not in comp_types(group):
            continue
        gp = group.get('position', [0, 0, 0])
        for tree in group.get('children', []):
            p = tree.get('position', [0, 0, 0])
            x, z = p[0] + gp[0], p[2] + gp[2]
            if make_world.road_distance_lines((x, z), roads) >= 6.5:
                continue
            best = None
            for k in range(1, 40):
                for sx, sz in ((1, 0), (-1, 0), (0, 1), (0, -1), (0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7)):
                    q = (x + sx * k * 0.5, z + sz * k * 0.5)
                    if make_world.road_distance_lines(q, roads) >= 6.5:
                        best = q
                        break
                if best:
                    break
            if best:
                tree['position'] = [round(best[0] - gp[0], 2), p[1], round(best[1] - gp[2], 2)]
                moved += 1
    return moved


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
    counts = {'vehicles': 0, 'creatures': 0, 'trees': 0, 'props': 0, 'catchers': 0, 'moved': 0}
    dress(levels, counts)
    roads = make_world.road_polylines()
    for i, variant in enumerate(v for v in levels.get('children', []) if v.get('name', '').startswith('Level_')):
        harden(variant, i)
        counts['moved'] += clear_of_roads(variant, roads)
    indent = s - (text.rfind('\n', 0, s) + 1)
    text = text[:s] + fmt(levels, ' ' * indent).lstrip() + text[e:]
    json.loads(text)
    open(path, 'w', encoding='utf-8').write(text)
    templates = dress_templates()
    print('dressed %(vehicles)d vehicles, %(creatures)d creatures (%(catchers)d catching), %(trees)d trees, '
          '%(props)d props, %(moved)d trees moved off the roads' % counts +
          ', %d templates' % templates)


if __name__ == '__main__':
    main()
