# The bullet effects, timed effects, traps and abilities of the battle prefabs: called by
# battle-content.py once it has written the hero models and bullets, it adds each hero's effect to
# its bullet and its ability to its model, as its row's "BulletEffect" and "Ability" columns say,
# with the values the rows leave to the templates, and writes the effect, trap and trap-bullet
# prefabs they name. `gatehold content check` holds the templates and the rows to agreeing.
import json, math, os, struct

MOB_LAYER = 9
MOB_MASK = 1 << MOB_LAYER

def _f(v):
    return struct.unpack('<f', struct.pack('<i', v['m_IntValue']))[0] if v['m_Type'] == 'Float' else v['m_IntValue']

def _stats(item):
    return {s['name']: _f(s['value']) for s in item.get('stats', [])}

def _value(stats, stem, c, l):
    # Base + Class × (class − 1) + Up × (level − 1), as the game reads an effect value.
    names = {'Fx': ('Base Fx', 'Class Fx', 'Up Fx'), 'FxR': ('Base Fx R', 'Class Fx R', 'Up Fx R')}[stem]
    base, per_class, per_level = (stats.get(n, 0) for n in names)
    return base + per_class * (c - 1) + per_level * (l - 1)

def _ps():
    return {"type": "ParticleSystem", "loop": False, "playOnAwake": False}

# Per hero: where the attack clip's event fires the shot (seconds into the 1.333 s clip), its
# bullet's speed, and the values its effect and ability leave to their templates.
HEROES = {
    "Ember Acolyte":   {"event": 0.45, "speed": 12},
    "Frost Warden":    {"event": 0.55, "speed": 12},
    "Bramble Scout":   {"event": 0.60, "speed": 10},
    "Tin Crossbowman": {"event": 0.50, "speed": 16, "splashRadius": 1.2},
    "Storm Caller":    {"event": 0.50, "speed": 12, "chainFirst": 0.6, "chainDecay": 0.75},
    "Stone Mason":     {"event": 0.65, "speed": 11},
    "Shard Seer":      {"event": 0.40, "speed": 12},
    "Gale Dancer":     {"event": 0.35, "speed": 14},
    "Ash Alchemist":   {"event": 0.60, "speed": 12},
    "Moon Lancer":     {"event": 0.55, "speed": 12},
    "Rune Smith":      {"event": 0.60, "speed": 12},
    "Void Herald":     {"event": 0.50, "speed": 12, "nuclearRadius": 1.5},
    "Dawn Paladin":    {"event": 0.45, "speed": 16, "firstPhase": 2.0, "secondPhase": 2.5, "resetTimeout": 2.0},
    "Tide Sovereign":  {"event": 0.70, "speed": 12, "maxLiveMines": 6},
}
TRAP_RADIUS = 0.8
MINE_RADIUS = 0.6
SPECIAL_MINE_RATE = 0.2

def _shared(write, obj):
    # The timed effects: one tick a second.
    for name in ("Poison", "Frost", "Infect", "ArmorCrack"):
        write(f"Battle/Effects/{name}", obj(name, [{"type": name, "positionOffset": [0, 0.5, 0]}, {"type": "TickInterval", "interval": 1}]))
    write("Battle/Effects/MineExplosion", obj("MineExplosion", [{"type": "VFXPlayback", "playBackTime": 1}, _ps()]))
    trap = lambda kind, **kw: dict({"type": kind, "hitLayer": MOB_MASK, "radius": TRAP_RADIUS}, **kw)
    write("Battle/Traps/ThornTrap", obj("ThornTrap", [trap("ThornTrap")]))
    write("Battle/Traps/InfectTrap", obj("InfectTrap", [trap("InfectTrap")]))
    for name, special in (("Landmine", False), ("SpecialLandmine", True)):
        write(f"Battle/Traps/{name}", obj(name, [trap("LandmineTrap", radius=MINE_RADIUS, sfx="Mine Blast",
              explosionTemplate="Battle/Effects/MineExplosion", IsSpecialMine=special)]))
    write("Battle/Traps/Obstacle", obj("Obstacle", [trap("Obstacle", Duration=1), {"type": "BoxCollider", "center": [0, 0.8, 0], "size": [1.6, 1.6, 0.6]}]))
    write("Battle/TrapBullets/ThornTrapBullet", obj("ThornTrapBullet", [{"type": "ThornTrapBullet", "trapTemplate": "Battle/Traps/ThornTrap"}]))
    write("Battle/TrapBullets/LandmineBullet", obj("LandmineBullet", [{"type": "LandmineBullet", "normalTrapTemplate": "Battle/Traps/Landmine",
          "specialTrapTemplate": "Battle/Traps/SpecialLandmine", "specialTrapRate": SPECIAL_MINE_RATE}]))
    write("Battle/TrapBullets/ObstacleBullet", obj("ObstacleBullet", [{"type": "ObstacleBullet", "obstacleTemplate": "Battle/Traps/Obstacle"}]))

def _bullet_effect(effect, hero, stats, top_class, top_level):
    if effect == "Poison": return {"type": "BulletPoison", "poisonTemplate": "Battle/Effects/Poison"}
    if effect == "Slow": return {"type": "BulletSlow", "frostTemplate": "Battle/Effects/Frost"}
    if effect == "Splash": return {"type": "BulletSplash", "radius": hero["splashRadius"], "layer": MOB_MASK}
    if effect == "DamageChain":
        # One percentage per jump the effect value can ask for at the highest class and level.
        jumps = max(1, int(math.floor(_value(stats, 'Fx', top_class, top_level))))
        percents = [round(hero["chainFirst"] * hero["chainDecay"] ** i, 4) for i in range(jumps)]
        return {"type": "BulletDamageChain", "damageChainPercents": percents, "beamFx": "Battle/Bullets/BeamLine"}
    if effect == "ArmorCrack": return {"type": "BulletArmorCrack", "armorCrackTemplate": "Battle/Effects/ArmorCrack"}
    if effect == "Death": return {"type": "BulletDeath"}
    if effect == "Infect": return {"type": "BulletInfect", "infectTemplate": "Battle/Effects/Infect", "infectTrap": "Battle/Traps/InfectTrap"}
    if effect == "Nuclear": return {"type": "BulletNuclear", "radius": hero["nuclearRadius"], "layer": MOB_MASK, "healRatio": 0.7, "healBossRatio": 0.2}
    if effect == "Teleport": return {"type": "BulletTeleport"}
    raise ValueError(f"unknown bullet effect {effect}")

def _ability(ability, hero):
    if ability in ("ASPDBuff", "CritChanceBuff", "NuclearStarUp", "StackDamage"): return {"type": ability}, False
    if ability == "GoldMiner": return {"type": "GoldMiner", "goldText": "GoldText", "sfx": "Gold Mine"}, True
    if ability == "LandminePlaceMine":
        return {"type": "LandminePlaceMine", "landmineBullet": "Battle/TrapBullets/LandmineBullet", "sfx": "Place Mine",
                "maxLiveMines": hero["maxLiveMines"]}, True
    if ability == "ThornThrowTrap": return {"type": "ThornThrowTrap", "trapBullet": "Battle/TrapBullets/ThornTrapBullet", "sfx": "Throw Trap"}, True
    if ability == "TransformSpeed": return {"type": "TransformSpeed", "speedAdd": 1, "transformDuration": 7}, True
    if ability == "ObstacleInstall": return {"type": "ObstacleInstall", "bulletTemplate": "Battle/TrapBullets/ObstacleBullet", "installSfx": "Raise Wall"}, False
    if ability == "TransformAttack":
        return {"type": "TransformAttack", "resetTimeout": hero["resetTimeout"], "firstPhaseDuration": hero["firstPhase"],
                "secondPhaseDuration": hero["secondPhase"]}, False
    raise ValueError(f"unknown ability {ability}")

def author(root, items, cfg, enum_value, write, obj):
    _shared(write, obj)
    top_level = len(cfg.get('heroLevels', [])) or 1
    top_class = max([r['clazz'] for rc in cfg.get('rarityConfigs', []) for r in rc.get('upClassConfig', [])] or [1])
    for it in items:
        model_path = next((a['value']['template'] for a in it.get('attributes', []) if a['name'] == 'Model'), None)
        if not model_path: continue
        hero = HEROES[it['name']]
        stats = _stats(it)
        model_file = f'{root}/Prefabs/{model_path}.json'
        model = json.load(open(model_file))
        controller = model['components'][0]
        bullet_file = f"{root}/Prefabs/{controller['bulletTemplate']}.json"
        bullet = json.load(open(bullet_file))
        bullet['components'][0]['speed'] = hero['speed']
        effect = enum_value(it, 'BulletEffect') or 'None'
        if effect != 'None': bullet['components'].append(_bullet_effect(effect, hero, stats, top_class, top_level))
        json.dump(bullet, open(bullet_file, 'w'), indent=1)
        for skin in model['children'][2]['children']:
            for clip in skin['components'][0]['animations']:
                if clip['name'] == 'Attack': clip['eventTime'] = hero['event']
        ability = enum_value(it, 'Ability') or 'None'
        if ability != 'None':
            component, clock = _ability(ability, hero)
            model['components'].append(component)
            if clock: model['components'].append({"type": "TickInterval", "interval": 1})
            if ability == 'GoldMiner':
                model['children'].append(obj("GoldText", [{"type": "Text", "text": ""}], position=[0, 2.0, 0], active=False))
        json.dump(model, open(model_file, 'w'), indent=1)
