#!/usr/bin/env python3
"""Writes the challenge HUD templates and their animations:
assets/Prefab/UI/ChoseHitUI.json (the ChoseHit HUD), assets/Prefab/UI/GameWin.json (the
result panel the challenge scene holds under "Canvas"), assets/Prefab/UI/ChallengeStar.json
(the panel's star burst) and assets/Animations/{ChoseHitUI,GameWin,ChallengeStar}.anim.json.

Run from the repository root: python3 tools/art/challenge_hud_layout.py
It builds on the classic HUD's layout helpers (hud_layout.py): reference units
1080 x 1920, y from the top for rect(), y up from the centre for centred().
base_hud() holds what every mode's HUD shares (goal banner and button, the prop,
gun and gift pop-ups); a mode's HUD adds its own widgets and references.
"""
import json
import os

from hud_layout import (ACCENT, GUNS, INK, WHITE, backdrop, button, call, centred, frame, gun_pop, image, label,
                        obj, popup_panel, prop_pop, rect, ref, round_button, stretch, text, toast, wide_button)

PREFAB = os.path.join("assets", "Prefab", "UI")
ANIM = os.path.join("assets", "Animations")
ART = "Sprites/UI/Challenge/"

# The bottle of each challenge kind, 1 to 8, as the wheels' kind table orders them.
BOTTLES = ["bottle_green", "bottle_blue", "bottle_amber", "bottle_armour", "bottle_gift", "bottle_slow",
           "bottle_fast", "fort"]

BANNER_HOME_Y = -700   # above the top edge even of a tall letterboxed screen
GOAL_BUTTON_Y = 250    # the banner comes to rest at this height


# ---- what every challenge HUD shares --------------------------------------------------

def goal_banner():
    return obj("Binner", [rect(500, BANNER_HOME_Y, 740, 140), image("ribbon", ACCENT)], [
        obj("des", [centred(0, 8, 560, 90), text("", 56, INK, "title", min_size=24)]),
    ])


def goal_button():
    return button("ShowBinnerButtonTrans", rect(992, GOAL_BUTTON_Y, 124, 124), "ShowDesBinner", "button_round",
                  WHITE, [obj("Icon", [centred(0, 4, 84, 84), image(ART + "icon_target")])],
                  extra_calls=[call("playButtonSound")])


def back_button():
    return round_button("BackButton", rect(84, 84, 112, 112), "Back", "icon_home")


def gift_pop():
    body = [obj("Box", [centred(0, 110, 380, 380), image("gift_box")]),
            label("Hint", "Watch_video", centred(0, -120, 640, 60), 40, "#5A6270", "text"),
            wide_button("OpenGiftButton", centred(0, -230, 600, 140), "GetGift", "Open", ACCENT, size=64),
            wide_button("CloseGiftButton", centred(0, -390, 600, 120), "CloseGift", "Close", WHITE, size=52)]
    return backdrop("giftPop", [popup_panel(800, 1000, 0, "Gift", body, "#FF8FB1")])


def base_pops():
    return [
        gift_pop(),
        prop_pop("BullPop", "Infinite_bullets", "icon_infinite", "TakeBulletButton", "GetPropBull"),
        prop_pop("BoomPop", "Bomb", "icon_bomb", "TakeBombButton", "GetPropBoom"),
        prop_pop("LaserPop", "Laser", "icon_laser", "TakeLaserButton", "GetPropLaser"),
        gun_pop(),
    ]


def base_refs():
    P = "/Frame/Panel/"
    return {
        "gameRule": None,
        "giftPop": ref("giftPop"),
        "OpenGiftButton": ref("giftPop" + P + "OpenGiftButton", "Button"),
        "BullPop": ref("BullPop"), "BoomPop": ref("BoomPop"), "LaserPop": ref("LaserPop"),
        "GunPop": ref("GunPop"),
        "GunImage": ref("GunPop" + P + "Stage/GunImage", "Image"),
        "GunTitle": ref("GunPop" + P + "GunTitle", "Text"),
        "GunDes": ref("GunPop" + P + "GunDes", "Text"),
        "Binner": ref("Hud/Binner"),
        "ShowBinnerButtonTrans": ref("Hud/ShowBinnerButtonTrans"),
        "des": ref("Hud/Binner/des", "Text"),
        "BackButton": ref("Hud/BackButton"),
        "animator": ref("", "Animator"),
        "gunBases": [{"template": "Prefab/gun/" + g} for g in GUNS],
    }


def base_hud(name, component, mode_children, controller):
    refs = {k: v for k, v in base_refs().items() if v is not None}
    refs.update(component)
    hud = obj("Hud", [frame()], [back_button()] + mode_children + [goal_button(), goal_banner()])
    return {
        "name": name,
        "components": [stretch(), {"type": "Animator", "controller": controller}, refs],
        "children": [hud] + base_pops(),
    }


# ---- ChoseHit -------------------------------------------------------------------------

GOAL_SLOTS = 3


def goal_slot(i):
    # A pill with the goal kind's picture and its count; the first is TagImage/tagText.
    return obj(f"Goal{i}", [centred(0, 0, 300, 136), image("bar", WHITE, 30)], [
        obj("Picture", [centred(-92, 0, 62, 120), image("Sprites/Arena/bottle_green")]),
        obj("Count", [centred(44, 0, 190, 108), text("0/0", 76, WHITE, "title", outline=INK)]),
    ], active=i == 0)


def chose_hit_ui():
    goal = obj("GoalPanel", [rect(540, 84, 960, 140),
                             {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": 16}],
               [goal_slot(i) for i in range(GOAL_SLOTS)])
    G = "Hud/GoalPanel/"
    component = {
        "type": "ChoseHitUI",
        "TagImage": ref(G + "Goal0/Picture", "Image"),
        "tagText": ref(G + "Goal0/Count", "Text"),
        "goalImages": [ref(f"{G}Goal{i}/Picture", "Image") for i in range(GOAL_SLOTS)],
        "goalTexts": [ref(f"{G}Goal{i}/Count", "Text") for i in range(GOAL_SLOTS)],
        "bootles": [{"sprite": "Sprites/Arena/" + b} for b in BOTTLES],
    }
    return base_hud("ChoseHitUI", component, [goal], "Animations/ChoseHitUI.anim.json")


def chose_hit_anim():
    # The goal picture pops in, the banner is sent, and play starts once it has arrived.
    return {
        "parameters": [],
        "defaultState": "InitAnimation",
        "states": [{"name": "InitAnimation", "clip": "intro"}, {"name": "Play", "clip": "play"}],
        "transitions": [{"from": "InitAnimation", "to": "Play", "exitTime": 1}],
        "clips": {
            "intro": {"length": 1.0, "curves": [
                {"path": "Hud/GoalPanel", "property": "scale",
                 "keys": [{"time": 0, "value": 0.6}, {"time": 0.3, "value": 1.1, "ease": "OutBack"},
                          {"time": 0.4, "value": 1, "ease": "OutQuad"}]},
            ], "events": [{"time": 0.05, "method": "ShowDesBinner"}, {"time": 1.0, "method": "StartGame"}]},
            "play": {"length": 0.1, "curves": [
                {"path": "Hud/GoalPanel", "property": "scale", "keys": [{"time": 0, "value": 1}]},
            ]},
        },
    }


# ---- the result panel -----------------------------------------------------------------

def panel_button(name, box, icon, key=None, active=True, color=ACCENT):
    comps = [box, image("button_wide" if key else "button_round", color, 32 if key else 0, raycast=True),
             {"type": "Button", "disabledColor": "#8A8FA3", "clickSound": "Sound/button", "onClick": []}]
    w = box["sizeDelta"][0]
    if key:
        kids = [obj("Icon", [centred(-w / 2 + 74, 0, 88, 88), image(ART + icon)]),
                label("Label", key, centred(40, 0, w - 190, box["sizeDelta"][1] - 34), 60)]
    else:
        kids = [obj("Icon", [centred(0, 4, 100, 100), image(ART + icon if "/" not in icon else icon)])]
    return obj(name, comps, kids, active)


def game_win():
    panel = obj("Panel", [centred(0, 60, 1000, 1400)], [
        obj("Light", [centred(0, 300, 960, 960), image(ART + "rays")]),
        obj("FlyImage", [centred(0, 320, 900, 410), image(ART + "win_fly")]),
        obj("CenterImage", [centred(0, 300, 440, 372), image(ART + "win_center")]),
        obj("BinnerImage", [centred(0, 10, 860, 226), image(ART + "win_ribbon")], [
            obj("binnertext", [centred(0, 14, 600, 120), text("SUCCESS", 92, WHITE, "title", outline=INK)]),
        ]),
        # A column that closes up over hidden buttons: Continue (hidden until a win shows it;
        # a loss leaves it as it is), Skip (shown on a loss once the level may be skipped),
        # then Replay and Return.
        obj("Buttons", [centred(0, -360, 700, 440),
                        {"type": "VerticalLayoutGroup", "childAlignment": "UpperCenter", "spacing": 40}], [
            panel_button("Continue", centred(0, 0, 640, 160), "icon_next", "Next", active=False),
            panel_button("Skip", centred(0, 0, 640, 160), "icon_video", "Skip", active=False, color="#FF8FB1"),
            obj("Row", [centred(0, 0, 520, 190)], [
                panel_button("Replay", centred(-150, 0, 180, 180), "icon_replay", color=WHITE),
                panel_button("Return", centred(150, 0, 180, 180), "Sprites/UI/Hud/icon_home", color=WHITE),
            ]),
        ]),
    ])
    component = {
        "type": "WinControl",
        "CenterImage": ref("Frame/Panel/CenterImage", "Image"),
        "BinnerImage": ref("Frame/Panel/BinnerImage", "Image"),
        "FlyImage": ref("Frame/Panel/FlyImage", "Image"),
        "LightImage": ref("Frame/Panel/Light", "Image"),
        "light": ref("Frame/Panel/Light"),
        "ToastPop": ref("Frame/ToastPop", "Image"),
        "binnertext": ref("Frame/Panel/BinnerImage/binnertext", "Text"),
        "Replay": ref("Frame/Panel/Buttons/Row/Replay", "Button"),
        "Continue": ref("Frame/Panel/Buttons/Continue", "Button"),
        "Return": ref("Frame/Panel/Buttons/Row/Return", "Button"),
        "Skip": ref("Frame/Panel/Buttons/Skip", "Button"),
        "winCenter": {"sprite": ART + "win_center"}, "winBinner": {"sprite": ART + "win_ribbon"},
        "winFly": {"sprite": ART + "win_fly"},
        "LoseCenter": {"sprite": ART + "lose_center"}, "LoseBinner": {"sprite": ART + "lose_ribbon"},
        "LoseFly": {"sprite": ART + "lose_fly"},
        "star": {"template": "Prefab/UI/ChallengeStar"},
        "animator": ref("", "Animator"),
    }
    toast_pop = toast("ToastPop", "", 1500)
    toast_pop["children"][0]["components"] = [c for c in toast_pop["children"][0]["components"]
                                              if c["type"] != "LocalisedUIText"]
    return {
        "name": "GameWin",
        "active": False,
        # Dims the play and takes every tap, so nothing under the panel fires.
        "components": [stretch(), image(None, "#1B1F3BCC", raycast=True),
                       {"type": "Animator", "controller": "Animations/GameWin.anim.json"}, component],
        "children": [obj("Frame", [frame()], [panel, toast_pop])],
    }


def game_win_anim():
    # The panel pops in each time it is shown; the rays start turning once it has landed.
    return {
        "parameters": [],
        "defaultState": "Show",
        "states": [{"name": "Show", "clip": "show"}, {"name": "Shown", "clip": "shown"}],
        "transitions": [{"from": "Show", "to": "Shown", "exitTime": 1}],
        "clips": {
            "show": {"length": 0.35, "curves": [
                {"path": "Frame/Panel", "property": "scale",
                 "keys": [{"time": 0, "value": 0.6}, {"time": 0.3, "value": 1, "ease": "OutBack"}]},
            ], "events": [{"time": 0.3, "method": "RoteLight"}]},
            "shown": {"length": 0.1, "curves": [
                {"path": "Frame/Panel", "property": "scale", "keys": [{"time": 0, "value": 1}]},
            ]},
        },
    }


def star_template():
    return {"name": "ChallengeStar",
            "components": [centred(0, 0, 200, 200), image(ART + "star"),
                           {"type": "Animator", "controller": "Animations/ChallengeStar.anim.json"}]}


def star_anim():
    return {
        "parameters": [],
        "defaultState": "Burst",
        "states": [{"name": "Burst", "clip": "burst"}, {"name": "Gone", "clip": "gone"}],
        "transitions": [{"from": "Burst", "to": "Gone", "exitTime": 1}],
        "clips": {
            "burst": {"length": 0.8, "curves": [
                {"path": "", "property": "scale",
                 "keys": [{"time": 0, "value": 0.2}, {"time": 0.5, "value": 1.6, "ease": "OutQuad"}]},
                {"path": "", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.8, "value": 90}]},
                {"path": "", "property": "alpha",
                 "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 1}, {"time": 0.8, "value": 0}]},
            ]},
            "gone": {"length": 0.1, "curves": [{"path": "", "property": "alpha", "keys": [{"time": 0, "value": 0}]}]},
        },
    }


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(PREFAB, "ChoseHitUI.json"), chose_hit_ui())
    write(os.path.join(PREFAB, "GameWin.json"), game_win())
    write(os.path.join(PREFAB, "ChallengeStar.json"), star_template())
    write(os.path.join(ANIM, "ChoseHitUI.anim.json"), chose_hit_anim())
    write(os.path.join(ANIM, "GameWin.anim.json"), game_win_anim())
    write(os.path.join(ANIM, "ChallengeStar.anim.json"), star_anim())


if __name__ == "__main__":
    main()
