#!/usr/bin/env python3
"""Writes the classic level HUD's template (assets/Prefab/UICanvas.json).

Run from the repository root: python3 tools/art/hud_layout.py
The canvas lies over the game's view: the 1080 x 1920 reference screen plus what a
taller phone shows above and below it. Each group that is 1080 x 1920 and centred
lies exactly over the reference screen; backdrops stretch over the view (never
into bars), and the level HUD's rows hang from the view's top and bottom edges.
Positions below are in reference units from the top left (y down), converted here.
Every graphic that is not a control lets taps through, so the player can fire
through the counters and the banner.
"""
import json
import os

OUT = os.path.join("assets", "Prefab", "UICanvas.json")
HUD = "Sprites/UI/Hud/"

INK = "#1B1F3B"
ACCENT = "#FFD23F"
WHITE = "#FFFFFF"
DANGER = "#FF3B3B"
SUCCESS = "#3FCF6E"
DIM = "#1B1F3BB3"
DISABLED = "#8A8FA3"

W, H = 1080, 1920

# The seven prize guns in the order of the level table's gun weights.
GUNS = ["Shotgun", "AwmGun", "Kar98Gun", "Win94Gun", "Mi6Gun", "ThomsonSubmachineGun", "GatlingGun"]


# ---- building blocks ------------------------------------------------------------------

def rect(x, y, w, h, parent=(W, H)):
    """A box by its centre (x, y) in a parent of size `parent`, y from the top."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, parent[1] - y], "sizeDelta": [w, h]}


def top_rect(x, y, w, h):
    """A box by its centre, y down from the top of the view: it follows a taller screen's top edge."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, -y], "sizeDelta": [w, h]}


def mid_rect(x, y, w, h):
    """A box by its centre in reference units from the top: it keeps its place over the play field."""
    return {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, H / 2 - y], "sizeDelta": [w, h]}


def centred(x, y, w, h):
    """A box by its offset from the parent's centre (y up)."""
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def frame():
    # The play field: reference-sized, centred.
    return centred(0, 0, W, H)


def image(sprite=None, color=WHITE, sliced=0, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = {"sprite": HUD + sprite if "/" not in sprite else sprite}
    if sliced:
        c.update({"imageType": "Sliced", "borderLeft": sliced, "borderRight": sliced, "borderTop": sliced,
                  "borderBottom": sliced})
    c.update(extra)
    return c


def text(value, size, color=INK, font="bold", align="MiddleCenter", fit=True, outline=None, wrap=False,
         min_size=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "font": font,
         "raycastTarget": False, "wrap": wrap}
    if fit:
        c.update({"bestFit": True, "minSize": min_size or max(20, int(size * 0.5)), "maxSize": size})
    if outline:
        c.update({"outlineColor": outline, "outlineWidth": 4 if size < 60 else 6})
    return c


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, key, box, size, color=INK, font="bold", localised=True, **kw):
    comps = [box, text(key, size, color, font, **kw)]
    if localised:
        comps.append({"type": "LocalisedUIText"})
    return obj(name, comps)


def call(method, arg=None):
    c = {"target": {"ref": ""}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, box, method, face="button_wide", color=ACCENT, children=(), active=True, extra_calls=()):
    sliced = 32 if face == "button_wide" else 0
    comps = [box, image(face, color, sliced, raycast=True),
             {"type": "Button", "disabledColor": DISABLED,
              "onClick": [call(method)] + list(extra_calls)}]
    return obj(name, comps, list(children), active)


def wide_button(name, box, method, key, color=ACCENT, icon=None, size=60, active=True):
    w = box["sizeDelta"][0]
    kids = []
    if icon:
        kids.append(obj("Icon", [centred(-w / 2 + 70, 0, 84, 84), image(icon)]))
        kids.append(label("Label", key, centred(36, 0, w - 170, box["sizeDelta"][1] - 30), size))
    else:
        kids.append(label("Label", key, centred(0, 0, w - 60, box["sizeDelta"][1] - 30), size))
    return button(name, box, method, "button_wide", color, kids, active)


def round_button(name, box, method, icon, color=WHITE, icon_name="Icon", icon_scale=0.62, active=True):
    s = box["sizeDelta"][0] * icon_scale
    return button(name, box, method, "button_round", color,
                  [obj(icon_name, [centred(0, 4, s, s), image(icon)])], active)


def backdrop(name, children, active=False, color=DIM):
    # Dims the whole screen and takes every tap, so nothing under a pop-up fires.
    return obj(name, [stretch(), image(None, color, raycast=True)],
               [obj("Frame", [frame()], children)], active)


# Every pop-up and panel, here and in the menu, has one look: an opaque outlined
# panel, its title at the top over an accent rule, and a way to close it.
PANEL = "Sprites/UI/panel_outlined"


def panel_image():
    return image(PANEL, WHITE, 40)


def popup_panel(w, h, y, title_key, children):
    title = label("Title", title_key, centred(0, h / 2 - 80, w - 80, 100), 80, INK, "title")
    rule = obj("Rule", [centred(0, h / 2 - 145, 360, 8), image(None, ACCENT)])
    return obj("Panel", [centred(0, y, w, h), panel_image()], [title, rule] + children)


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


# ---- the groups -----------------------------------------------------------------------

def main_level_ui():
    # The top row hangs from the view's top edge and the bottom row stands on its
    # bottom edge; the camera keeps the wheel's bottles clear of both at every shape.
    top = [
        obj("LevelBar", [top_rect(132, 62, 236, 92), image("bar", WHITE, 30)],
            [obj("LevelText", [centred(0, 0, 212, 76), text("Level 1", 48, WHITE, "title", outline=INK)])]),
        obj("ScoreBar", [top_rect(410, 66, 296, 108), image("bar", WHITE, 30)],
            [obj("SecordText", [centred(0, 0, 276, 98), text("0", 84, WHITE, "title", outline=INK)])]),
        # Wide enough for the longest label on one line above the number.
        obj("BestBar", [top_rect(758, 66, 372, 108), image("bar", WHITE, 30)],
            [obj("BestScordText", [centred(0, 0, 352, 98),
                                   text("Best Score:\n0", 36, ACCENT, "bold", outline=INK, wrap=True,
                                        min_size=20)])]),
        round_button("SettingButton", top_rect(1010, 62, 104, 104), "ShowSetting", "icon_settings"),
    ]
    def prop(name, x, method, icon, count):
        return button(name, rect(x, 1808, 136, 136), method, "button_round", WHITE, [
            obj("Icon", [centred(0, 6, 92, 92), image(icon)]),
            # The code colours the count dark grey, so it sits on a light tag.
            obj("Count", [centred(0, -62, 100, 56), image("panel", WHITE, 24)],
                [obj(count, [centred(0, 0, 84, 48), text("x0", 40, "#323232", "bold", min_size=24)])]),
        ])

    bottom = [
        prop("BoomButton", 92, "UseBoom", "icon_bomb", "BoomNum"),
        prop("LaserButton", 240, "UseLaser", "icon_laser", "LaserNum"),
        prop("InfiniteBullButton", 388, "UseInFiniteBull", "icon_infinite", "BullInfiniteNum"),
        obj("BullBar", [rect(880, 1808, 300, 120), image("bar", WHITE, 30)], [
            obj("leftBull", [centred(-90, 0, 46, 100), image("icon_bullet")]),
            obj("BullNum", [centred(50, 0, 190, 110),
                            text("x 0", 40, WHITE, "title", "MiddleLeft", fit=False, outline=INK)]),
        ]),
    ]
    countdown = obj("bullSlider", [rect(870, 1680, 360, 64)], [
        obj("Back", [centred(24, 0, 300, 40), image("slider_back", WHITE, 18)]),
        obj("BullSlider", [centred(24, 0, 288, 28),
                           image("slider_fill", WHITE, fillMethod="Horizontal", fillOrigin=0, fillAmount=1,
                                 imageType="Filled")]),
        obj("Dial", [centred(-150, 0, 64, 64), image("button_round", ACCENT)],
            [obj("BullStopTime", [centred(0, 2, 56, 56), text("5", 40, INK, "title", min_size=24)])]),
    ], active=False)
    # Left of the gun's line, between the wheel's lowest bottles and the props: the
    # word over the badge and the count, so nothing lies across the line of fire.
    banner = obj("ContinuousForm", [mid_rect(262, 1420, 460, 330)], [
        obj("ContinuousText", [centred(0, 108, 450, 112), text("HITS", 58, ACCENT, "title", outline=INK,
                                                               min_size=36)]),
        obj("ContinuousImageBg", [centred(-138, -44, 176, 176), image("badge_hits")]),
        obj("ContinuousImage", [centred(86, -44, 268, 150), image("panel", WHITE, 40)]),
        obj("ContinuousNum", [centred(86, -18, 250, 88), text("+ 2", 80, INK, "title")]),
        label("BatterText", "COMBO", centred(86, -84, 250, 50), 40, INK, "bold"),
    ], active=False)
    marker = obj("ContinuouGroupForm", [mid_rect(540, 570, 10, 10)], [
        obj("ContinuouNum", [centred(0, 0, 320, 130), text("+ 1", 100, ACCENT, "title", outline=INK),
                             ]),
    ])
    return obj("MainLeveUi", [stretch()], top + bottom + [countdown, banner, marker])


def toast(name, key, y):
    # Code fades the image and its one child text together.
    return obj(name, [rect(540, y, 860, 130), image("toast", "#FFFFFF00", 44)],
               [label("Text", key, centred(0, 0, 800, 100), 48, "#FFFFFF00", "bold")], active=False)


def dev_controls():
    def dev_button(name, y, method, caption):
        return button(name, rect(110, y, 190, 76), method, "button_wide", "#B0B7C3",
                      [obj("Label", [centred(0, 2, 160, 44),
                                     text(caption, 30, INK, "bold", min_size=16)])])
    return obj("DevControls", [frame()], [
        # A tap on the box starts typing the level number into it.
        obj("InputBox", [rect(110, 1340, 190, 72), image("panel", WHITE, 24, raycast=True),
                         {"type": "InputField", "integerOnly": True, "characterLimit": 4}],
            [obj("input", [centred(0, 0, 170, 56), text("5", 40, INK, "bold")])]),
        dev_button("ChangeLevelButton", 1424, "ChangeLevel", "Level"),
        dev_button("CheatButton", 1508, "Cheat", "Cheat"),
        dev_button("TestGunButton", 1592, "GetTestGun", "Gun"),
    ], active=False)


def start_ui():
    return obj("StartUi", [stretch(), image(None, "#1B1F3B80", raycast=True)], [
        obj("Frame", [frame()], [
            obj("Burst", [rect(540, 760, 620, 620), image("burst", "#FFFFFFD0")]),
            label("LevelWord", "Level", rect(540, 640, 560, 100), 80, INK, "title"),
            obj("LevelNumber", [rect(540, 800, 400, 240), text("1", 220, INK, "title")]),
            wide_button("GameStartButton", rect(540, 1240, 720, 170), "GameStart", "Tap_to_start", size=64),
        ]),
    ], active=False)


def next_level_ui():
    card = obj("Card", [rect(540, 820, 840, 560), image("card")], [
        label("Header", "Next_level", centred(0, 222, 700, 84), 60, INK, "title"),
        obj("Lines", [centred(0, -30, 760, 300)], [
            obj("NextLevelText", [centred(0, 36, 700, 120), text("Level 2", 96, INK, "title")], [
                obj("Image", [centred(-150, -118, 44, 96), image("icon_bullet")]),
            ]),
            obj("AddButtleText", [centred(110, -82, 400, 84),
                                  text("+ 10", 64, "#2E8B4E", "title", "MiddleLeft")]),
        ]),
    ])
    go = wide_button("NextLevelButton", rect(540, 1240, 600, 160), "NextLevel", "Go", size=72)
    return obj("NextLevelUi", [stretch(), image(None, "#1B1F3B99", raycast=True)],
               [obj("Frame", [frame()], [card, go])], active=False)


def setting_pop():
    def toggle(name, x, method, face_name, face, key):
        button = round_button(name, centred(x, 180, 180, 180), method, face, WHITE, face_name, 0.6)
        # The switch tells on from off by its knob's side, not by colour alone.
        button["children"].append(obj("Switch", [centred(62, -70, 100, 54), image("Sprites/UI/switch_on")]))
        return [button, label(name + "Label", key, centred(x, 44, 240, 70), 44, INK, "bold", wrap=True)]
    # The full settings panel (volumes, display, reduced motion) is the canvas's last child.
    more = obj("MoreSettingsButton", [centred(240, 180, 180, 180), image("button_round", WHITE, raycast=True),
                                      {"type": "Button", "disabledColor": DISABLED,
                                       "onClick": [{"target": {"ref": "Settings"}, "method": "Open"}]}],
               [obj("Icon", [centred(0, 4, 108, 108), image("icon_more")])])
    body = (toggle("SoundButton", -240, "ChangeSound", "soundImage", "sound_on", "Sound")
            + toggle("BGMButton", 0, "ChangeBGMSound", "BGMImage", "music_on", "Music")
            + [more, label("MoreSettingsLabel", "More_settings", centred(240, 44, 240, 70), 44, INK, "bold",
                           wrap=True)]
            + [wide_button("ReturnMainButton", centred(0, -80, 620, 140), "ReturnMain", "Back_to_menu",
                           WHITE, "icon_home", 52),
               wide_button("CloseSettingButton", centred(0, -250, 620, 140), "MissSetting", "Close", ACCENT,
                           size=60)])
    return backdrop("SettingPop", [popup_panel(820, 900, 0, "Settings", body)])


def exit_panel():
    body = [label("Question", "Quit_the_game", centred(0, 70, 640, 120), 60, INK, "title"),
            wide_button("ExitYesButton", centred(-160, -120, 290, 130), "ReturnMain", "Yes", WHITE),
            wide_button("ExitNoButton", centred(160, -120, 290, 130), "CloseExit", "No", ACCENT)]
    return backdrop("exitPanel", [obj("Panel", [centred(0, 0, 760, 480), panel_image()], body)])


def gift_pop():
    body = [obj("Box", [centred(0, 110, 380, 380), image("gift_box")]),
            label("Hint", "Watch_video", centred(0, -120, 640, 60), 40, "#5A6270", "text"),
            wide_button("OpenGiftButton", centred(0, -230, 600, 140), "OpenGift", "Open", ACCENT, size=64),
            wide_button("CloseGiftButton", centred(0, -390, 600, 120), "CloseGift", "Close", WHITE, size=52)]
    return backdrop("gift", [popup_panel(800, 1000, 0, "Gift", body)])


def prop_pop(name, title, icon, take, method):
    body = [obj("Disc", [centred(0, 90, 320, 320), image("button_round", WHITE)],
                [obj("Icon", [centred(0, 4, 220, 220), image(icon)])]),
            obj("Amount", [centred(0, -110, 300, 80), text("+ 1", 64, "#2E8B4E", "title")]),
            wide_button(take, centred(0, -250, 600, 140), method, "Take", ACCENT, size=64)]
    return backdrop(name, [popup_panel(760, 900, 0, title, body)])


def gun_pop():
    body = [obj("Stage", [centred(0, 150, 560, 440), image("burst", "#FFFFFF80")],
                [obj("GunImage", [centred(0, 0, 300, 400), image("Sprites/guns/shotgun")])]),
            obj("GunTitle", [centred(0, -120, 680, 80), text("Shotgun", 60, INK, "title")]),
            obj("GunDes", [centred(0, -220, 680, 120), text("", 36, "#3B4060", "text", fit=True, wrap=True,
                                                            min_size=24)]),
            wide_button("TakeGunButton", centred(0, -380, 600, 140), "SetGun", "Take", ACCENT, size=64)]
    return backdrop("GunPop", [popup_panel(820, 1080, 0, "New_gun", body)])


def challenge_pop():
    body = [obj("Icon", [centred(0, 150, 220, 220), image("icon_challenge")]),
            label("Unlocked", "Challenges_unlocked", centred(0, -10, 660, 80), 56, INK, "title"),
            label("Question", "Try_a_challenge", centred(0, -90, 660, 60), 44, "#3B4060", "text"),
            wide_button("ChallengeOkButton", centred(0, -230, 560, 130), "SetChallenge", "Later", ACCENT)]
    return backdrop("ChallengePop", [popup_panel(760, 860, 0, "Challenges", body)])


def game_over():
    # Sliced: the red band is the top border, so the panel's height can follow its content.
    panel = obj("Panel", [centred(0, 40, 800, 960),
                          image("gameover", WHITE, imageType="Sliced", borderLeft=44, borderRight=44,
                                borderTop=206, borderBottom=44)], [
        obj("GameoverText", [centred(0, 377, 600, 120), text("GAME OVER", 88, WHITE, "title", outline=INK)]),
        label("ScoreLabel", "Score", centred(0, 235, 600, 70), 48, "#5A6270", "bold"),
        obj("gameoverScordText", [centred(0, 120, 700, 160), text("0", 140, INK, "title")]),
        obj("Trophy", [centred(-250, -5, 90, 90), image("icon_trophy")]),
        obj("gameoverHightText", [centred(40, -5, 520, 80),
                                  text("Best Score:0", 48, INK, "bold", "MiddleLeft")]),
        obj("NewBest", [centred(0, -85, 600, 70), text("New_best", 52, ACCENT, "title", outline=INK),
                        {"type": "LocalisedUIText"}], active=False),
        wide_button("PlayAgainButton", centred(0, -205, 620, 130), "PlayAgain", "Play_again", ACCENT, size=56),
        wide_button("GameOverButton", centred(0, -345, 620, 110), "BackToMain", "Back_to_menu", WHITE,
                    "icon_home", 46),
        wide_button("KeepLifeButton", centred(0, -345, 620, 100), "KeepLife", "Second_chance", WHITE,
                    size=46, active=False),
    ])
    return backdrop("GameOver", [panel], color="#1B1F3BCC")


def game_complete():
    body = [obj("Trophy", [centred(0, 80, 300, 300), image("icon_trophy")]),
            wide_button("CompleteButton", centred(0, -200, 620, 140), "BackToMain", "Back_to_menu", ACCENT,
                        "icon_home", 52)]
    return backdrop("GameComplete", [obj("Panel", [centred(0, 0, 760, 720), panel_image()],
                                         body)])


# ---- the HUD's references -------------------------------------------------------------

def level_ui():
    M = "MainLeveUi/"
    S = "SettingPop/Frame/Panel/"

    def pop(name, rest):
        return f"{name}/Frame/Panel/{rest}"

    fields = {
        "LevelText": ref(M + "LevelBar/LevelText", "Text"),
        "SecordText": ref(M + "ScoreBar/SecordText", "Text"),
        "BestScordText": ref(M + "BestBar/BestScordText", "Text"),
        "BullNum": ref(M + "BullBar/BullNum", "Text"),
        "leftBull": ref(M + "BullBar/leftBull"),
        "ContinuouNum": ref(M + "ContinuouGroupForm/ContinuouNum", "Text"),
        "ContinuouGroupForm": ref(M + "ContinuouGroupForm"),
        "ContinuousForm": ref(M + "ContinuousForm"),
        "ContinuousNum": ref(M + "ContinuousForm/ContinuousNum", "Text"),
        "ContinuousText": ref(M + "ContinuousForm/ContinuousText", "Text"),
        "BatterText": ref(M + "ContinuousForm/BatterText", "Text"),
        "ContinuousImage": ref(M + "ContinuousForm/ContinuousImage", "Image"),
        "ContinuousImageBg": ref(M + "ContinuousForm/ContinuousImageBg", "Image"),
        # Badges by band: COOL takes the fourth sprite and GREAT the third.
        "oneSprite": {"sprite": HUD + "badge_hits"},
        "twoSprite": {"sprite": HUD + "badge_good"},
        "fourSprite": {"sprite": HUD + "badge_cool"},
        "threeSprite": {"sprite": HUD + "badge_great"},
        "fiveSprite": {"sprite": HUD + "badge_unbelievable"},
        "sixSprite": {"sprite": HUD + "badge_godlike"},
        "SettingPop": ref("SettingPop"),
        "soundImage": ref(S + "SoundButton/soundImage", "Image"),
        "BGMImage": ref(S + "BGMButton/BGMImage", "Image"),
        "soundOpen": {"sprite": HUD + "sound_on"},
        "soundClose": {"sprite": HUD + "sound_off"},
        "BGMOpen": {"sprite": HUD + "music_on"},
        "BGMClose": {"sprite": HUD + "music_off"},
        "exitPanel": ref("exitPanel"),
        "input": ref("DevControls/InputBox/input", "Text"),
        "animator": ref("", "Animator"),
        "BoomNum": ref(M + "BoomButton/Count/BoomNum", "Text"),
        "LaserNum": ref(M + "LaserButton/Count/LaserNum", "Text"),
        "BullInfiniteNum": ref(M + "InfiniteBullButton/Count/BullInfiniteNum", "Text"),
        "bullSlider": ref(M + "bullSlider"),
        "BullSlider": ref(M + "bullSlider/BullSlider", "Image"),
        "BullStopTime": ref(M + "bullSlider/Dial/BullStopTime", "Text"),
        "gift": ref("gift"),
        "OpenGiftButton": ref(pop("gift", "OpenGiftButton"), "Button"),
        "BombPop": ref("BombPop"),
        "LaserPop": ref("LaserPop"),
        "infinitePop": ref("infinitePop"),
        "GunPop": ref("GunPop"),
        "GunImage": ref(pop("GunPop", "Stage/GunImage"), "Image"),
        "GunTitle": ref(pop("GunPop", "GunTitle"), "Text"),
        "GunDes": ref(pop("GunPop", "GunDes"), "Text"),
        "guns": [{"template": "Prefab/gun/" + g} for g in GUNS],
        "ChallengePop": ref("ChallengePop"),
        "GunExpired": ref("GunExpired", "Image"),
        "UnLockChallenge": ref("UnLockChallenge", "Image"),
        "CrazySystem": {"template": "Prefab/Effect/CrazySystem"},
        "FrezzSystem": {"template": "Prefab/Effect/FrezzSystem"},
        "GameComplete": ref("GameComplete"),
        "NextLevelText": ref("NextLevelUi/Frame/Card/Lines/NextLevelText", "Text"),
        "AddButtleText": ref("NextLevelUi/Frame/Card/Lines/AddButtleText", "Text"),
        "GameOver": ref("GameOver"),
        "GameoverText": ref(pop("GameOver", "GameoverText"), "Text"),
        "gameoverScordText": ref(pop("GameOver", "gameoverScordText"), "Text"),
        "gameoverHightText": ref(pop("GameOver", "gameoverHightText"), "Text"),
        "GameOverButton": ref(pop("GameOver", "GameOverButton")),
        "KeepLifeButton": ref(pop("GameOver", "KeepLifeButton")),
        "PlayAgainButton": ref(pop("GameOver", "PlayAgainButton")),
        "NewBest": ref(pop("GameOver", "NewBest")),
        **special_screens_refs(),
    }
    return {"type": "LevelUI", **fields}


# ---- the special levels' screens (template Prefab/UI/BonusScreens) ------------------

def special_screens_refs():
    S = "BonusScreens/"
    T, C, D, P = S + "HapplyGroup/", S + "CrazyGroup/", S + "DoubleGunGroup/", S + "ScorePanel/Panel/"
    images = {
        "HappySlider": T + "TimerGroup/HappySlider",
        "CrazySlider": C + "CrazyTimer/CrazySlider",
        "DoubleGunSlider": D + "DoubleGunTimer/DoubleGunSlider",
        "MissOne": T + "MissMarks/MissOne",
        "MissTwo": T + "MissMarks/MissTwo",
        "MissThree": T + "MissMarks/MissThree",
        "DoubleGunLifeSlider": D + "LifeBar/DoubleGunLifeSlider",
        "HappyContinuousImage": T + "HappyContinuouGroupForm/HappyContinuousImage",
        "CrazyContinuousImage": C + "CrazyContinuouGroupForm/CrazyContinuousImage",
    }
    texts = {
        "HapplyStopTime": T + "TimerGroup/HapplyStopTime",
        "CrazyStopTime": C + "CrazyTimer/CrazyStopTime",
        "DoubleGunStopTime": D + "DoubleGunTimer/DoubleGunStopTime",
        "HapplyTime": S + "SpecialIntro/Countdown/HapplyTime",
        "HapplyGunNum": T + "ShotsBox/HapplyGunNum",
        "CrazyScord": C + "CrazyScoreBox/CrazyScord",
        "DoubleGunScord": D + "DoubleGunScoreBox/DoubleGunScord",
        "lifeText": D + "LifeBar/lifeText",
        "HappyContinuousNum": T + "HappyContinuouGroupForm/HappyContinuousNum",
        "CrazyContinuousNum": C + "CrazyContinuouGroupForm/CrazyContinuousNum",
        "SpecialSecord": P + "SpecialSecord",
        "SpecialTimeScord": P + "SpecialTimeScord",
        "SpecialBottleSecord": P + "RowSpecialBottleSecord/SpecialBottleSecord",
        "SpecialBullSecord": P + "RowSpecialBullSecord/SpecialBullSecord",
        "SpecialBowiSecord": P + "RowSpecialBowiSecord/SpecialBowiSecord",
    }
    objects = {
        "HappyContinuouGroupForm": T + "HappyContinuouGroupForm",
        "CrazyContinuouGroupForm": C + "CrazyContinuouGroupForm",
        "LeftButton": D + "LeftShootButton",
        "RightButton": D + "RightShootButton",
    }
    return {**{k: ref(v, "Image") for k, v in images.items()}, **{k: ref(v, "Text") for k, v in texts.items()},
            **{k: ref(v) for k, v in objects.items()}}


def canvas():
    children = [
        main_level_ui(),
        toast("GunExpired", "Prize_gun_expired", 1390),
        toast("UnLockChallenge", "Challenges_unlocked", 1390),
        dev_controls(),
        start_ui(),
        next_level_ui(),
        {"template": "Prefab/UI/BonusScreens"},
        gift_pop(),
        prop_pop("BombPop", "Bomb", "icon_bomb", "TakeBombButton", "SetBomb"),
        prop_pop("LaserPop", "Laser", "icon_laser", "TakeLaserButton", "SetLaser"),
        prop_pop("infinitePop", "Infinite_bullets", "icon_infinite", "TakeBulletButton", "SetUnuseButtle"),
        gun_pop(),
        challenge_pop(),
        game_over(),
        game_complete(),
        setting_pop(),
        exit_panel(),
        {"template": "Prefab/UI/Settings"},
    ]
    return {
        "name": "UICanvas",
        "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "fitReference": True, "sortingOrder": 10},
            {"type": "Animator", "controller": "Animations/UICanvas.anim.json"},
            level_ui(),
        ],
        "children": children,
    }


def main():
    with open(OUT, "w") as f:
        json.dump(canvas(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
