# The boss templates of the battle prefabs: called by battle-content.py, it writes each boss row's
# template (a BossController with the skill component its kind names, an animated model whose
# attack clip raises the hit frame, and the skill's effects), the bosses' animator controller, the
# small mobs an egg boss lays and the effect prefabs the skills play. `gatehold content check`
# holds the templates and the rows to agreeing.
MOB_LAYER = 9
ANIMATOR = "Animators/Boss"

def _ps(**kw):
    return dict({"type": "ParticleSystem", "loop": False, "playOnAwake": False}, **kw)

# The skill of each boss row by its template's name, with the values the rows leave to the
# templates. Clocks are the skill components' defaults (3 s to the first skill, then every 8 s).
SKILLS = {
    "CinderDrake": {"type": "DragonController", "shieldFactor": 0.1, "healRecoverFactor": 0.05,
                    "shieldFx": "ShieldFx", "healFx": "HealFx"},
    "BroodMatron": {"type": "EggController", "spawnFXTemplate": "Battle/Effects/EggHatch",
                    "eggs": [{"template": "Battle/Mobs/BroodEgg", "speedMultiply": 1.5, "healScale": 0.06}] * 3},
    "HushOracle":  {"type": "SilencerController", "bulletMissle": "Battle/Effects/SilenceMissile",
                    "bulletExplosion": "Battle/Effects/SilenceBlast"},
    "DuneSerpent": {"type": "SnakeController", "dashSpeed": 3, "dashDuration": 0.5, "vfx_dash": "DashFx"},
}

# The health bar above a mob's head, on the battle's HUD canvas, as a hero mob has.
def _hud(height):
    return {"name": "HUD", "components": [{"type": "HUDHeal", "template": "UI/HUD/HealthBar"}], "position": [0, height, 0]}

def _animator(write_json):
    write_json(ANIMATOR, {
        "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Attack", "type": "Bool"}, {"name": "Dash", "type": "Bool"}],
        # The attack clip loops while "Attack" is set, raising its hit frame once a loop: the egg
        # boss lays one egg a hit frame.
        "clips": [{"name": "Idle", "length": 1, "loop": True}, {"name": "Walk", "length": 1, "loop": True},
                  {"name": "Attack", "length": 1, "loop": True, "events": [{"time": 0.5, "function": "OnAttackAnim"}]},
                  {"name": "Dash", "length": 0.5, "loop": True}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                   {"name": "Attack", "clip": "Attack"}, {"name": "Dash", "clip": "Dash"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "*", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
            {"from": "Attack", "to": "Walk", "conditions": [{"parameter": "Attack", "mode": "IfNot"}]},
            {"from": "*", "to": "Dash", "conditions": [{"parameter": "Dash", "mode": "If"}]},
            {"from": "Dash", "to": "Walk", "conditions": [{"parameter": "Dash", "mode": "IfNot"}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "If"}]}]})

# The health bar on the battle's HUD canvas, following a point above the mob.
def _hud(height):
    return {"name": "HUD", "position": [0, height, 0], "components": [{"type": "HUDHeal", "template": "UI/HUD/HealthBar"}]}

def _shared(write, obj):
    write("Battle/Mobs/BroodEgg", obj("BroodEgg", [
        {"type": "MiniMobController", "center": "Center", "hudHeal": "HUD", "splineController": ".", "displayName": "Brood Egg"},
        {"type": "SplineFollower", "speed": 1}, {"type": "SphereCollider", "center": [0, 0.4, 0], "radius": 0.4}],
        [obj("Center", position=[0, 0.4, 0]),
         obj("Model", [{"type": "Animator", "controller": ANIMATOR}]), _hud(1.2)], layer=MOB_LAYER))
    write("Battle/Effects/EggHatch", obj("EggHatch", [{"type": "VFXPlayback", "playBackTime": 1}, _ps()]))
    write("Battle/Effects/SilenceMissile", obj("SilenceMissile", [_ps(loop=True, playOnAwake=True)]))
    write("Battle/Effects/SilenceBlast", obj("SilenceBlast", [{"type": "VFXPlayback", "playBackTime": 1}, _ps()]))

def _boss(row, obj):
    name = row['template'].split('/')[-1]
    skill = dict(SKILLS[name])
    children = [obj("Center", position=[0, 1.5, 0]),
                obj("Model", [{"type": "Animator", "controller": ANIMATOR}, {"type": "AnimatorListener"}]), _hud(3.2)]
    if skill["type"] == "DragonController":
        children += [obj(fx, [{"type": "VFXPlayback", "playBackTime": 1}, _ps()], active=False) for fx in ("ShieldFx", "HealFx")]
    if skill["type"] == "SnakeController":
        children.append(obj("DashFx", [_ps(loop=True)], active=False))
    return obj(name, [{"type": "BossController", "center": "Center", "hudHeal": "HUD", "splineController": "."}, skill,
                      {"type": "SplineFollower", "speed": row['speed']},
                      {"type": "SphereCollider", "center": [0, 1.5, 0], "radius": 1.0}], children, layer=MOB_LAYER)

def author(cfg, write, write_json, obj):
    _animator(write_json)
    _shared(write, obj)
    for row in cfg['bossConfigs']:
        write(row['template'], _boss(row, obj))
