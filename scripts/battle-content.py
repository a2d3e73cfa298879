#!/usr/bin/env python3
# Writes the battle scene (config/Scenes/Main.json), the battle prefabs under
# config/Prefabs/Battle/ and the bosses' animator (config/Animators/) from the shipped item and
# tuning assets. Run it after adding a hero or a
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
    rows, cols = 3, 6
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
                layer=SLOT_LAYER, position=[(c-2.5)*1.6, 0, (r-1)*1.8]))
    # The private path: from the far end of the board round the slots to the gate.
    path = obj("Path", [{"type": "SplinePath", "points": [[-5,0,9],[-5,0,3],[-3.5,0,-1],[0,0,-3.5],[3.5,0,-1],[5,0,3],[5,0,9]]}])
    hearts = obj("Hearts", children=[obj(f"Heart{i}", position=[i*0.6-0.6, 0, 10]) for i in range(3)])
    gate = obj("Gate", [{"type": "CharacterGate", "spinPortal": f"{ref}/Gate/Portal", "explosion": f"{ref}/Gate/Explosion", "smoke": f"{ref}/Gate/Smoke"}],
               [obj("Portal"), obj("Explosion", active=False), obj("Smoke", active=False)], position=[5,0,9])
    points = [obj(f"Point{i}", [{"type": "FormationPoint", "levelText": f"{ref}/Formation/Point{i}/Label", "heroPoint": f"{ref}/Formation/Point{i}/Anchor"}],
                  [obj("Anchor"), obj("Label", [{"type": "Text", "text": "LV.1"}])], position=[(i-4.5)*1.0, 0, -6]) for i in range(10)]
    formation = obj("Formation", [{"type": "FormationContainer"}], points)
    # The opponent's board is played by the bot; the local one by the player.
    bot = [] if is_local else [{"type": "BotController"}]
    board_obj = obj(name, bot + [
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
    # Looks straight down on the local board, its centre in the middle of the screen: 96 screen
    # pixels to the world unit, screen right is world +x and screen up world +z.
    obj("Main Camera", [{"type": "Camera", "orthographic": True, "orthographicSize": 10, "main": True}],
        position=[-7, 30, 1.5], rotation=[90, 0, 0]),
    # The canvas over the battle: the mobs' health bars and the rising damage numbers, under the views.
    obj("BattleHUD", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": -1},
                      {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}, {"type": "HUDController"}],
        [obj("DamageNumbers", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                               {"type": "DamageTextHandler", "textTemplate": "UI/HUD/DamageText"}])]),
]}
json.dump(scene, open(f'{root}/Scenes/Main.json', 'w'), indent=1)

# Prefabs of the battle templates the content names.
def write(path, data):
    full = f'{root}/Prefabs/{path}.json'
    os.makedirs(os.path.dirname(full), exist_ok=True)
    json.dump(data, open(full, 'w'), indent=1)
items = json.load(open(f'{root}/GameAssets/ItemAsset.json'))['items']
defs = json.load(open(f'{root}/GameAssets/GameDefinitionAsset.json'))
MOB_LAYER, HERO_LAYER = 9, 10
# A hero's bullet kind is its bullet template: the "BulletKind" value of a hero row says which
# template this script writes for it, and the content check holds the two to agreeing.
KINDS = {"Missile": ("Bullet", "Missle", 12), "Beam": ("Bullet", "Beam", 12), "Laser": ("Bullet", "Lazer", 12),
         "Crossbow": ("CrossBowBullet", "Missle", 16)}
def enum_value(item, enum_name):
    enum = next((e for e in defs['enums'] if e['name'] == enum_name), None)
    for v in item.get('enums', []):
        if enum and v.get('definitionId') == enum['id']: return v['name']
    return None
# The baked clips of every hero model: idle, attack (its event fires the shot), walk.
CLIPS = [{"name": "Idle", "length": 1.0, "eventTime": -1, "loop": True},
         {"name": "Attack", "length": 1.333, "eventTime": 0.5, "loop": False},
         {"name": "Walk", "length": 1.0, "eventTime": -1, "loop": True}]
write("Battle/Bullets/BeamLine", obj("BeamLine", [{"type": "BeamFx", "beamStart": "Start", "beamImpact": "Impact"}],
      [obj("Start", [{"type": "ParticleSystem", "loop": False, "playOnAwake": False}]),
       obj("Impact", [{"type": "ParticleSystem", "loop": False, "playOnAwake": False}])]))
for it in items:
    model = next((a['value']['template'] for a in it.get('attributes', []) if a['name'] == 'Model'), None)
    if not model: continue
    name = it['name'].replace(' ', '')
    kind = enum_value(it, 'BulletKind') or 'Missile'
    bullet_type, travel, speed = KINDS[kind]
    bullet_path = f"Battle/Bullets/{name}"
    bullet = {"type": bullet_type, "renderers": ["Body"], "bulletType": travel, "speed": speed, "hitLayer": 1 << MOB_LAYER}
    children = [obj("Body")]
    if travel in ("Beam", "Lazer"): bullet["beamFxTemplate"] = "Battle/Bullets/BeamLine"
    if bullet_type == "CrossBowBullet":
        bullet.update({"vfxNormal": "Normal", "vfxCrititcal": "Critical"})
        children += [obj("Normal", [{"type": "ParticleSystem", "loop": False, "playOnAwake": False}]),
                     obj("Critical", [{"type": "ParticleSystem", "loop": False, "playOnAwake": False}], active=False)]
    write(bullet_path, obj(name + "Bullet", [bullet], children))
    hero = {"type": "CrossbowHero" if kind == "Crossbow" else "HeroController", "bulletTemplate": bullet_path,
            "gunPoint": "GunPoint", "center": "Center", "touchOffset": [0, 0.5, 0], "snapTouchDuration": 0.1,
            "attackAnimDuration": 1.333, "ScalePerStar": 0.05}
    if kind == "Crossbow": hero["criticalPerTime"] = 6
    skins = [obj(f"Star{s}", [{"type": "AnimationInstancing", "animations": CLIPS}, {"type": "HeroAdditionalData"}], active=(s == 1))
             for s in range(1, 7)]
    write(model, obj(name, [hero, {"type": "HeroSkins", "skins": [{"star": s, "animIns": f"Skins/Star{s}"} for s in range(1, 7)]},
                            {"type": "TouchHandler"}, {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1, 1.6, 1]}],
                     [obj("Center", position=[0, 0.8, 0]), obj("GunPoint", position=[0, 1.1, 0.3]), obj("Skins", children=skins)],
                     layer=HERO_LAYER))
cfg = json.load(open(f'{root}/GameAssets/GameConfig.json'))
# A hero mob's health bar follows the point above its head, on the battle's HUD canvas.
write(cfg['heroMobTemplate'], obj("HeroMob", [{"type": "HeroMobController", "center": "Center", "hudHeal": "HUD", "splineController": "."}, {"type": "SplineFollower", "speed": 1},
      {"type": "SphereCollider", "center": [0, 0.8, 0], "radius": 0.5}],
      [obj("Center", position=[0,0.8,0]), obj("HUD", [{"type": "HUDHeal", "template": "UI/HUD/HealthBar"}], position=[0,2.0,0])], layer=MOB_LAYER))
# Each hero's bullet effect and ability, with their effect, trap and trap-bullet prefabs.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import battle_effects
battle_effects.author(root, items, cfg, enum_value, write, obj)
# Each boss row's template, with its skill, its animator and what the skill spawns and plays.
def write_json(path, data):
    full = f'{root}/{path}.json'
    os.makedirs(os.path.dirname(full), exist_ok=True)
    json.dump(data, open(full, 'w'), indent=1)
import battle_bosses
battle_bosses.author(cfg, write, write_json, obj)
print("ok")
