#!/usr/bin/env python3
# Writes the battle scene (config/Scenes/Main.json) and the battle prefabs under
# config/Prefabs/Battle/ from the shipped item and tuning assets. Run it after adding a hero or a
# boss, or changing the board layout here.
import json, os
import sys
root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'config')
SLOT_LAYER = 8
def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def board(name, x, is_local):
    # References are paths from the scene root object, GameManager.
    ref = "PVP/" + name
    rows, cols = 3, 5
    slots = []
    for r in range(rows):
        for c in range(cols):
            i = r * cols + c
            nb = []
            for dr, dc in ((-1,0),(1,0),(0,-1),(0,1)):
                rr, cc = r+dr, c+dc
                if 0 <= rr < rows and 0 <= cc < cols: nb.append(f"{ref}/Slots/Slot{rr*cols+cc}")
            slots.append(obj(f"Slot{i}", [{"type": "ActorSlot", "id": i,
                "hightlightSprite": f"{ref}/Slots/Slot{i}/Highlight", "silenceIcon": f"{ref}/Slots/Slot{i}/Silence",
                "effectBuffSpeed": f"{ref}/Slots/Slot{i}/BuffSpeed", "effectBuffCritital": f"{ref}/Slots/Slot{i}/BuffCrit",
                "neightbours": nb}, {"type": "BoxCollider", "size": [1.6, 0.2, 1.6]}],
                [obj("Highlight", active=False), obj("Silence", active=False), obj("BuffSpeed", active=False), obj("BuffCrit", active=False)],
                layer=SLOT_LAYER, position=[(c-2)*1.8, 0, (r-1)*1.8]))
    # The private path: from the far end of the board round the slots to the gate.
    path = obj("Path", [{"type": "SplinePath", "points": [[-5,0,9],[-5,0,3],[-3.5,0,-1],[0,0,-3.5],[3.5,0,-1],[5,0,3],[5,0,9]]}])
    hearts = obj("Hearts", children=[obj(f"Heart{i}", position=[i*0.6-0.6, 0, 10]) for i in range(3)])
    gate = obj("Gate", [{"type": "CharacterGate", "spinPortal": f"{ref}/Gate/Portal", "explosion": f"{ref}/Gate/Explosion", "smoke": f"{ref}/Gate/Smoke"}],
               [obj("Portal"), obj("Explosion", active=False), obj("Smoke", active=False)], position=[5,0,9])
    points = [obj(f"Point{i}", [{"type": "FormationPoint", "levelText": f"{ref}/Formation/Point{i}/Label", "heroPoint": f"{ref}/Formation/Point{i}/Anchor"}],
                  [obj("Anchor"), obj("Label", [{"type": "Text", "text": "LV.1"}])], position=[(i-4.5)*1.0, 0, -6]) for i in range(10)]
    formation = obj("Formation", [{"type": "FormationContainer"}], points)
    board_obj = obj(name, [
        {"type": "CharacterController", "padContainer": f"{ref}/Slots", "formationContainer": f"{ref}/Formation",
         "splines": [f"{ref}/Path"], "sharedSplines": [], "heartRenderers": [f"{ref}/Hearts/Heart{i}" for i in range(3)]},
        {"type": "TickInterval", "interval": 5}],
        [obj("Slots", children=slots), path, hearts, gate, formation], position=[x,0,0])
    return board_obj

pvp = obj("PVP", [{"type": "PVPMode", "mainCharacter": "PVP/LocalBoard", "opponent": "PVP/OpponentBoard",
                   "guidePath": "PVP/Guide", "mcGate": "PVP/LocalBoard/Gate", "opponentGate": "PVP/OpponentBoard/Gate"}],
          [board("LocalBoard", -7, True), board("OpponentBoard", 7, False), obj("Guide", active=False)], active=False)
# The partner-board match comes with the Coop flow: its object holds nothing yet.
coop = obj("Coop", active=False)
scene = {"objects": [
    obj("GameManager", [{"type": "GameManager", "pvpMode": "PVP", "coopMode": None},
                        {"type": "PhaseManager"}, {"type": "TickInterval", "interval": 1},
                        {"type": "InterruptingHandler", "interruptDuration": 5}], [pvp, coop]),
    obj("GameBroker", [{"type": "GameBroker"}]),
]}
json.dump(scene, open(f'{root}/Scenes/Main.json', 'w'), indent=1)

# Prefabs of the battle templates the content names.
def write(path, data):
    full = f'{root}/Prefabs/{path}.json'
    os.makedirs(os.path.dirname(full), exist_ok=True)
    json.dump(data, open(full, 'w'), indent=1)
items = json.load(open(f'{root}/GameAssets/ItemAsset.json'))['items']
for it in items:
    for a in it.get('attributes', []):
        if a['name'] == 'Model':
            write(a['value']['template'], obj(it['name'].replace(' ', ''), [{"type": "HeroController", "center": "Center", "ScalePerStar": 0.1}], [obj("Center", position=[0, 0.8, 0])]))
cfg = json.load(open(f'{root}/GameAssets/GameConfig.json'))
write(cfg['heroMobTemplate'], obj("HeroMob", [{"type": "HeroMobController", "center": "Center", "splineController": "."}, {"type": "SplineFollower", "speed": 1}], [obj("Center", position=[0,0.8,0])]))
for b in cfg['bossConfigs']:
    write(b['template'], obj(b['template'].split('/')[-1], [{"type": "MobController", "center": "Center", "splineController": "."}, {"type": "SplineFollower", "speed": b['speed']}], [obj("Center", position=[0,1.5,0])]))
print("ok")
