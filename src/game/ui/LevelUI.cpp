// The classic level's HUD (the level-end side is LevelUIEnd.cpp, the props LevelUIProps.cpp,
// the special screens LevelUIBonus.cpp). In this file, in order:
//   shared helpers    words, layout, sounds, best score, the rule, hits placed over the wheel
//   set-up and the per-frame refresh
//   counters          score, level, bullets
//   the combo         its picture, text and fade
//   settings, exit, buttons   the settings panel, sound switches, back to the menu, developer controls
#include "game/ui/LevelUI.h"
#include "game/state/Names.h"
#include "game/ui/ToggleFace.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/arena/Roulette.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/state/DailyChallenge.h"
#include "game/state/Event.h"
#include "game/state/EventListener.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/GameOption.h"
#include "game/state/GameSound.h"
#include "game/state/Localisation.h"
#include "game/state/PlayerSaver.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace zantrope {
namespace {

// Null while no bridge instance is set, so each caller in this file tests the result before using
// it.
PlexaCallAndroid* Bridge() {
    return PlexaCallAndroid::instance;
}

// One band of the combo banner.
struct ComboBand {
    // The bound is inclusive: 19 hits in a row still read COOL, 20 read GREAT.
    int from;
    const char* word;
    const char* sound;  // null: none
    // A pointer to the HUD's member, so one constant table serves any instance. It is null when
    // the sound is null, so the sound must be tested before the flag is read.
    bool LevelUI::*flag;
    engine::SpriteRef LevelUI::*badge;
    float wordSize;  // the word grows band by band (best fit still keeps it in its box)
};

// Highest band first. COOL takes the fourth badge and GREAT the third, as the art is ordered.
const ComboBand kBands[] = {
    {200, "GOODLIKE", "Sound/Godlike", &LevelUI::canPlayGod, &LevelUI::sixSprite, 104},
    {50, "UNBELIEVABLE", "Sound/Unbelievable", &LevelUI::canPlayUnbelievable, &LevelUI::fiveSprite, 96},
    {20, "GREAT", "Sound/Great", &LevelUI::canPlayGreat, &LevelUI::threeSprite, 88},
    {10, "COOL", "Sound/Cool", &LevelUI::canPlayCool, &LevelUI::fourSprite, 78},
    {5, "GOOD", "Sound/Good", &LevelUI::canPlayGood, &LevelUI::twoSprite, 68},
    {2, "HITS", nullptr, nullptr, &LevelUI::oneSprite, 58},
};

// Searches depth first: one child's whole subtree is looked through before its next sibling, and
// with duplicate names the first in that order wins. The root's own name is not compared. An
// object already being destroyed is passed over as a match, and null means nothing was found.
engine::GameObject* FindDescendant(engine::GameObject& root, std::string_view name) {
    for (auto& child : root.Children()) {
        if (child->name == name && !child->IsDestroying()) return child.get();
        if (engine::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

LevelUI::~LevelUI() {
    // The subscriptions were made with this object's pointer and must not outlive it. After
    // OnDestroy this call does nothing, because the listening flag is already false.
    Listen(false);
}

// ---- shared helpers ----

std::string LevelUI::Words(std::string_view key) {
    return HudWords(key);
}

void LevelUI::ReportMissing(std::string_view field) {
    Layout().Missing(field);
}

// The name is copied on each call, so a message carries the name the object has at that moment,
// even after a rename. Go through here rather than the member when something may be reported.
HudLayout& LevelUI::Layout() {
    layout.objectName = gameObject().name;
    return layout;
}

void LevelUI::Show(const ObjectRef& panel, std::string_view field, bool shown) {
    Layout().Show(panel, field, shown);
}

void LevelUI::Analytics(const std::string& id, const std::string& key) {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->Analysic(id, key, "0");
}

// Without a sound object the request is dropped, so the HUD also works in a scene that has none.
void LevelUI::PlaySound(const std::string& path) {
    if (GameSound::Instance) GameSound::Instance->PlayOneShot(path);
}

void LevelUI::PlayMusic(const std::string& path, bool play) {
    if (GameSound::Instance) GameSound::Instance->PlayBacksound(path, play);
}

// With 500 saved, a running score of 300 gives 500 and one of 620 gives 620. Nothing is written
// here, and without a game instance the running score counts as 0.
int LevelUI::BestScore() {
    // The running score is the best once it passes the saved one, saved or not yet.
    const int saved = PlayerSaver::GetInt(PlayerSaver::BESTSCORD);
    return std::max(saved, GameInstance::instance ? GameInstance::instance->Secord : 0);
}

std::string LevelUI::BestScoreLine() const {
    // A daily run is measured against the day's best, not the classic one.
    if (GameInstance::instance && GameInstance::instance->isDaily)
        return Words("Daily_Best:") + "\n" + std::to_string(DailyChallenge::Current().best);
    return Words("Best_Score:") + "\n" + std::to_string(BestScore());
}

// Takes the number as the player reads it, counted from one. The stored Level counts from zero,
// and Update adds the one before it calls this.
std::string LevelUI::LevelLine(int shownLevel) const {
    return Words("Level") + " " + std::to_string(shownLevel);
}

// The object is searched for by name only while no reference is held; a failed search is repeated
// at the next call. The result can be null, so callers must test it.
GameRule* LevelUI::Rule() {
    if (!gameRule)
        if (engine::GameObject* go = engine::GameObject::Find(ObjectNames::GameRule))
            gameRule = go->GetComponent<GameRule>();
    return gameRule.Get();
}

// Without a wheel the element stays where it is.
void LevelUI::PlaceOverWheel(engine::GameObject& element) {
    if (engine::GameObject* wheel = RouletteTransForm.Get())
        PlaceOverWorldPoint(element, wheel->transform().Position());
}

void LevelUI::Listen(bool on) {
    // Read before ListenForGifts, which writes the new value into the same flag. Compared
    // afterwards, the flag would always equal `on`, and the hit event would never be subscribed or
    // dropped.
    const bool was = fresh.listening;
    ListenForGifts(this, &LevelUI::ShowGiftPop, fresh.listening, on);
    if (on == was) return;
    GameEvents::Subscribe<Events::HitTargetEvent>(on, this, &LevelUI::OnHitTarget);
}

void LevelUI::OnHitTarget(const Events::HitTargetEvent& hit) {
    // These hits leave the remembered place alone, so the marker keeps to the last hit that passed
    // this test.
    if (hit.score == HitCodes::Wheel || !hit.hasPosition) return;
    hitKnown = true;
    lastHit = hit.position;
    // The group is moved at once, for a marker already on show. It is read without Need, as
    // SetContinuouText is the one that reports it when it is unset.
    if (engine::GameObject* group = ContinuouGroupForm.Get()) PlaceOverWorldPoint(*group, lastHit);
}

void LevelUI::ApplyDevControls() {
    // Set both ways: controls left visible in the layout are hidden when the developer option is
    // off.
    if (engine::GameObject* dev = FindDescendant(gameObject(), DevControlsName))
        dev->SetActive(GameOption::Developer());
}

// ---- set-up and the per-frame refresh ----

void LevelUI::Awake() {
    // An animator given by the layout is kept; the one on this object is only the fallback.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void LevelUI::Start() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    if (engine::GameObject* wheel = engine::GameObject::Find(ObjectNames::Roulette)) {
        // Must be known before SetContinuouText runs below: with no hit yet, that call places the
        // marker over this wheel.
        RouletteTransForm = wheel;
        roulette = wheel->GetComponent<Roulette>();
    }
    if (engine::GameObject* rule = engine::GameObject::Find(ObjectNames::GameRule))
        gameRule = rule->GetComponent<GameRule>();
    SetContinuouText();
    PlayMusic(NormalBgmpath, true);
    // Paired with OnDestroy and the destructor. The flag behind Listen makes a repeated call
    // harmless.
    Listen(true);
    const bool music = PlayerSaver::GetBool(PlayerSaver::MUSIC, true);
    const bool sound = PlayerSaver::GetBool(PlayerSaver::SOUND, true);
    ShowToggle(Need(BGMImage, "BGMImage"), BGMOpen, BGMClose, music);
    ShowToggle(Need(soundImage, "soundImage"), soundOpen, soundClose, sound);
    init();
    SetBooster();
    // The booster shows the bomb and laser counts; the first level's intro shows this one too.
    SetInfiniteBullNum();
    // Refreshes once now, so the level number and the left-handed boxes are right without waiting
    // for the next frame.
    Update();
    ApplyDevControls();
}

void LevelUI::init() {
    if (engine::Text* best = Need(BestScordText, "BestScordText")) best->text = BestScoreLine();
}

// The best score, the level and the left-handed setting are read again on each call. Code that
// changes them therefore has nothing to notify here.
void LevelUI::Update() {
    if (engine::Text* best = Need(BestScordText, "BestScordText")) {
        best->text = BestScoreLine();
        // The moment the run passes a best saved before it: the box takes a bow, once.
        const int saved = PlayerSaver::GetInt(PlayerSaver::BESTSCORD);
        const int score = GameInstance::instance ? GameInstance::instance->Secord : 0;
        // With nothing saved there is no best to beat, so a first run gets no bow. With 500 saved,
        // a score of 500 does nothing and 501 starts it. The flag then stops the following frames
        // from starting it again.
        if (!bestPassed && saved > 0 && score > saved) {
            bestPassed = true;
            engine::Transform& box = best->transform();
            // A tween still running on the box is finished first, so that two do not drive its
            // scale together.
            engine::Tweens::Complete(box);
            engine::Sequence& bow = engine::Tweens::NewSequence();
            // Up to 1.35 with a slight overshoot in 0.15 s, then back to 1 in 0.25 s: 0.4 s in
            // all, ending at the normal size.
            bow.Append(engine::Tweens::Scale(box, 1.35f, 0.15f).SetEase(engine::Ease::OutBack));
            bow.Append(engine::Tweens::Scale(box, 1.0f, 0.25f));
            bow.SetTarget(&best->gameObject());
        }
    }
    const int level = GameInstance::instance ? GameInstance::instance->Level : 0;
    if (engine::Text* corner = Need(LevelText, "LevelText")) corner->text = LevelLine(level + 1);
    // The child search runs only while the setting and the layout disagree, not on each frame. If
    // the child is not found, Mirrored stays as it was and the next frame tries again.
    if (const bool left = GameOption::LeftHanded(); left != handed.Mirrored())
        if (engine::GameObject* hud = FindDescendant(gameObject(), "MainLeveUi"))
            handed.Follow(*hud, HandedBoxes, left);
}

void LevelUI::OnDestroy() {
    // Ends the subscriptions while the object is still whole; the destructor's own call then finds
    // nothing left to do.
    Listen(false);
}

// ---- counters ----

void LevelUI::SetSecord(int Secord) {
    if (engine::Text* t = Need(SecordText, "SecordText")) t->text = std::to_string(Secord);
}

// A negative count stands for unlimited bullets. So -1 shows the infinity sign at size 90 and 12
// shows "x 12" at size 40, with a space that PropCountText leaves out. Both branches set the size
// because the same text serves both, and switching would otherwise keep the wrong one.
void LevelUI::SetBullText(int bull) {
    engine::Text* t = Need(BullNum, "BullNum");
    if (!t) return;
    if (bull < 0) {
        t->fontSize = 90;
        t->text = "∞";
    } else {
        t->fontSize = 40;
        t->text = "x " + std::to_string(bull);
    }
}

// Turns the counter red while the icon swells to 1.3 and back, 0.4 s in all, then turns it white
// again. Without the icon nothing happens; without the counter the icon still pulses.
void LevelUI::BullAnim() {
    engine::GameObject* icon = Need(leftBull, "leftBull");
    if (!icon) return;
    // Has to come before the text turns red: finishing an older pulse runs its callback, which
    // sets the counter white.
    engine::Tweens::Complete(icon);
    if (engine::Text* t = Need(BullNum, "BullNum")) t->color = {1, 0, 0, 1};
    engine::Transform& tf = icon->transform();
    tf.localScale = {1, 1, 1};
    // The callback runs 0.4 s later, when the text may be gone. It therefore holds a reference and
    // asks it again, rather than keeping the raw pointer.
    TextRef counter = BullNum;
    engine::Sequence& pulse = engine::Tweens::NewSequence();
    pulse.Append(engine::Tweens::Scale(tf, 1.3f, 0.2f));
    pulse.Append(engine::Tweens::Scale(tf, 1.0f, 0.2f));
    pulse.AppendCallback([counter] {
        if (engine::Text* t = counter.Get()) t->color = {1, 1, 1, 1};
    });
    // Tagged with the icon, the same key that Complete is given above, so the next call can find a
    // pulse still running.
    pulse.SetTarget(icon);
}

// ---- the combo ----

void LevelUI::SetContinuouNum(int num) {
    // The first hit only shows the "+ 1" marker; from the second on, the banner is dressed from
    // its band and handed to CountinuousAnim. Alpha 0 hides the count left by an earlier combo
    // until CountinuousAnim gives it a visible colour.
    if (engine::Text* count = Need(ContinuousNum, "ContinuousNum"))
        count->color = {0x2E / 255.0f, 0x18 / 255.0f, 0x06 / 255.0f, 0};
    if (num == 1) {
        if (engine::Text* marker = Need(ContinuouNum, "ContinuouNum")) marker->text = "+ 1";
        // A count of 1 starts a new combo, so each band's sound may play again, once.
        canPlayGood = canPlayCool = canPlayGreat = canPlayUnbelievable = canPlayGod = true;
        SetAnimatorBool("isContinuou", true);
        return;
    }
    const ComboBand* band = nullptr;
    // The first match is the right one only because the table runs from the highest band down: 57
    // fails 200 and stops at 50. In rising order any count from 2 up would stop at HITS.
    for (const ComboBand& b : kBands)
        if (num >= b.from) {
            band = &b;
            break;
        }
    // Reached for zero and negative counts: 1 has returned above and the lowest band starts at 2.
    if (!band) return;
    if (engine::Text* count = Need(ContinuousNum, "ContinuousNum")) count->text = "+ " + std::to_string(num);
    if (engine::Text* word = Need(ContinuousText, "ContinuousText")) {
        word->text = Words(band->word);
        // Both sizes are set for each band, so a word that grew to 104 goes back to 58 when the
        // next combo reaches two hits.
        word->fontSize = word->maxSize = band->wordSize;
    }
    // The sound is tested first because the HITS band has no flag to read. At 20 hits Great plays
    // and clears its flag, so 21 to 49 are silent.
    if (band->sound && this->*band->flag) {
        PlaySound(band->sound);
        this->*band->flag = false;
    }
    if (engine::Image* badge = Need(ContinuousImageBg, "ContinuousImageBg"))
        badge->sprite = this->*band->badge;
    CountinuousAnim();
}

// The banner appears at 1.2 times its size and shrinks to 1 in 0.2 s. Then the picture, label and
// count fade over 0.5 s, and the end of the picture's fade hides the form, 0.7 s after the start.
// Each new hit finishes what is still running and starts over.
void LevelUI::CountinuousAnim() {
    engine::GameObject* form = Need(ContinuousForm, "ContinuousForm");
    engine::Image* image = Need(ContinuousImage, "ContinuousImage");
    engine::Text* label = Need(BatterText, "BatterText");
    engine::Text* count = Need(ContinuousNum, "ContinuousNum");
    if (!form) return;
    // The form first: completing its growth starts the fades, which are completed next.
    engine::Tweens::Complete(form);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(image), static_cast<engine::Graphic*>(label),
                               static_cast<engine::Graphic*>(count)})
        if (g) engine::Tweens::Complete(g);
    // Must follow the completions above: finishing an old fade of the picture switches the form
    // off, and the new banner would go with it.
    form->SetActive(true);
    // An earlier fade has left these at alpha 0, so full colours are put back before the banner is
    // seen.
    if (image) image->color = {1, 1, 1, 1};
    if (label) label->color = {0, 0, 0, 1};
    if (count) count->color = {0, 0, 0, 1};
    form->transform().localScale = {1.2f, 1.2f, 1.2f};
    // The steps below run after this method has returned, and the HUD may be gone by then. They
    // capture references and test each one when its turn comes.
    ImageRef imageRef = ContinuousImage;
    TextRef labelRef = BatterText, countRef = ContinuousNum;
    ObjectRef formRef = ContinuousForm;
    engine::Tweens::Scale(form->transform(), 1.0f, 0.2f).OnComplete([imageRef, labelRef, countRef, formRef] {
        // The word and the badge do not fade: the faded banner goes away whole.
        if (engine::Image* i = imageRef.Get())
            engine::UiTweens::Fade(*i, 0, 0.5f).OnComplete([formRef] {
                if (engine::GameObject* f = formRef.Get()) f->SetActive(false);
            });
        if (engine::Text* t = labelRef.Get()) engine::UiTweens::Fade(*t, 0, 0.5f);
        if (engine::Text* t = countRef.Get()) engine::UiTweens::Fade(*t, 0, 0.5f);
    });
}

// Puts the banner away at once, whatever stage its animation is in. A banner missing from the
// layout is not reported here.
void LevelUI::HideComboBanner() {
    engine::GameObject* form = ContinuousForm.Get();
    if (!form) return;
    // Killed, not completed: completing the growth would start the fades on a banner that is being
    // put away.
    engine::Tweens::Kill(form->transform());
    // The fades go too, or the picture's old fade could end later and hide a banner that a new
    // combo has just opened.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(ContinuousImage.Get()),
                               static_cast<engine::Graphic*>(BatterText.Get()),
                               static_cast<engine::Graphic*>(ContinuousNum.Get())})
        if (g) engine::Tweens::Kill(g);
    form->SetActive(false);
}

// Puts the marker back at its starting place. Start calls it once, and MoveUp calls it when each
// rise ends.
void LevelUI::SetContinuouText() {
    // At the bottle last hit, once there is one; over the wheel before.
    if (engine::GameObject* group = Need(ContinuouGroupForm, "ContinuouGroupForm")) {
        if (hitKnown)
            PlaceOverWorldPoint(*group, lastHit);
        else
            PlaceOverWheel(*group);
    }
    // The marker rises inside its group, so zero brings it back to the point where the group was
    // just placed.
    if (engine::Text* marker = Need(ContinuouNum, "ContinuouNum"))
        if (auto* rect = marker->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

// Lifts the "+ 1" marker and then lets SetContinuouText reset it, which also picks up a hit that
// came during the rise.
void LevelUI::MoveUp() {
    engine::Text* marker = Need(ContinuouNum, "ContinuouNum");
    if (!marker) return;
    auto* rect = marker->GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Ref<LevelUI> self(this);
    // The target is counted from the present height: from 0 it rises to 120 in 0.4 s. The
    // reference is tested at the end because the HUD may have been destroyed meanwhile.
    engine::UiTweens::AnchorMoveY(*rect, rect->anchoredPosition.y + 120, 0.4f).OnComplete([self] {
        if (LevelUI* hud = self.Get()) hud->SetContinuouText();
    });
}

// This child is found by its name in the tree, not through a layout field, so its absence is
// reported by hand.
void LevelUI::ShowMainLeveUi() {
    if (engine::GameObject* group = FindDescendant(gameObject(), "MainLeveUi"))
        group->SetActive(true);
    else
        ReportMissing("MainLeveUi (child object)");
}

void LevelUI::SetAnimatorBool(std::string_view name, bool value) {
    if (engine::Animator* a = Need(animator, "animator")) a->SetBool(name, value);
}

// ---- settings, exit, buttons ----

void LevelUI::ShowSetting() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->ShowBinner(true);
    Show(SettingPop, "SettingPop", true);
    // Stops the scaled game time behind the panel. Each way out has to start it again, as
    // MissSetting and ReturnMain do.
    engine::Time::timeScale = 0;
}

void LevelUI::MissSetting() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    Show(SettingPop, "SettingPop", false);
    // Goes to 1 outright, not to whatever scale was in force when the panel opened.
    engine::Time::timeScale = 1;
}

// The live sound object decides what the present state is; the stored setting is asked only when
// there is none. The object, the picture and the stored setting then all take the new value, so
// they agree at the next start.
void LevelUI::ChangeSound() {
    bool on = GameSound::Instance ? GameSound::Instance->canPlayOnShot
                                  : PlayerSaver::GetBool(PlayerSaver::SOUND, true);
    on = !on;
    if (GameSound::Instance) GameSound::Instance->canPlayOnShot = on;
    ShowToggle(Need(soundImage, "soundImage"), soundOpen, soundClose, on);
    PlayerSaver::SaveBool(PlayerSaver::SOUND, on);
}

void LevelUI::ChangeBGMSound() {
    bool on = GameSound::Instance ? GameSound::Instance->canPlayBackGround
                                  : PlayerSaver::GetBool(PlayerSaver::MUSIC, true);
    on = !on;
    if (GameSound::Instance) GameSound::Instance->canPlayBackGround = on;
    ShowToggle(Need(BGMImage, "BGMImage"), BGMOpen, BGMClose, on);
    PlayerSaver::SaveBool(PlayerSaver::MUSIC, on);
    // Uses the track the game instance holds at the moment, so switching music on does not force
    // the normal level's track. That one is the fallback without an instance.
    PlayMusic(GameInstance::instance ? GameInstance::instance->Bgmpath : NormalBgmpath, on);
}

void LevelUI::ReturnMain() {
    // The settings panel may have stopped time, and the scale is a global value that the main
    // scene would otherwise start with.
    engine::Time::timeScale = 1;
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    GameEvents::DispatchEvent(Events::GameStartEvent());
    if (roulette) roulette->CleanAllChild();
    if (GameInstance* game = GameInstance::instance) {
        // Only the level is reset in the game instance here. The score is left as it is, because
        // the test below reads it.
        game->Level = 0;
        // Nothing worth continuing; a run with a score stays on offer in the menu.
        if (game->Secord == 0) PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, false);
    }
    // Comes last, since the steps above still use this scene's wheel and this object.
    engine::SceneManager::LoadScene(Scenes::Main);
}

void LevelUI::OpenExit() {
    Show(exitPanel, "exitPanel", true);
}

void LevelUI::CloseExit() {
    Show(exitPanel, "exitPanel", false);
}

void LevelUI::playButtonSound() {
    PlaySound("Sound/button");
}

// A developer control: reads the typed level number and moves the game there through the rule.
// Text that is not a whole number leaves the level unchanged.
void LevelUI::ChangeLevel() {
    engine::Text* field = Need(input, "input");
    if (!field) return;
    const std::string& typed = field->text;
    // Spaces around the number are forgiven, as a typed field often has them.
    const size_t first = typed.find_first_not_of(" \t");
    const size_t last = typed.find_last_not_of(" \t");
    // For " 12 " the range runs from the 1 to just past the 2. An empty or blank field puts both
    // ends at the end of the text, which gives an empty range.
    const char* begin = typed.data() + (first == std::string::npos ? typed.size() : first);
    const char* stop = typed.data() + (last == std::string::npos ? typed.size() : last + 1);
    int n = 0;
    const auto [end, ec] = std::from_chars(begin, stop, n);
    // The whole range has to be used up: "12a" yields 12 but stops at the a, and is refused. A
    // number too large for an int fails through the error code, and a leading plus sign is not
    // accepted either.
    if (ec != std::errc() || end != stop || begin == stop) {
        engine::Log::Warning("ChangeLevel: \"{}\" is not a level number; the level stays", typed);
        return;
    }
    GameRule* rule = Rule();
    // Both are checked before the level is touched, so it never changes without a rule to carry
    // the move out.
    if (!GameInstance::instance || !rule) return;
    // Two less than typed: the display adds one to the stored level, and one more step is left to
    // ToNextLevel. Typing 5 therefore stores 3.
    GameInstance::instance->Level = n - 2;
    rule->ToNextLevel();
}

void LevelUI::Cheat() {
    NextLevel();
    SetUnuseButtle();
}

void LevelUI::GetTestGun() {
    if (GameRule* rule = Rule()) rule->getTestGun();
}

// Swings to -10, makes four legs of 0.1 s between -10 and 10, and returns to 0: 0.5 s in all. The
// even number of legs ends on the side where it began, so the last step starts from -10 without a
// jump.
void LevelUI::RoteAnim(engine::GameObject* target) {
    if (!target) return;
    engine::Transform& tf = target->transform();
    engine::Sequence& wobble = engine::Tweens::NewSequence();
    wobble.Append(engine::Tweens::RotateLocal(tf, -10, 0.05f));
    wobble.Append(engine::Tweens::RotateLocal(tf, 10, 0.1f).SetLoops(4, engine::LoopType::Yoyo));
    wobble.Append(engine::Tweens::RotateLocal(tf, 0, 0.05f));
    wobble.SetTarget(target);
}

// The strings are the names the layout uses and the member pointers say where each value goes. A
// C++ member may be renamed freely, but changing a string cuts the link to layouts that use it.
ZAN_REGISTER_COMPONENT(LevelUI) {
    // Layout: counters, combo banner, settings.
    type.Field("LevelText", &LevelUI::LevelText);
    type.Field("SecordText", &LevelUI::SecordText);
    type.Field("BestScordText", &LevelUI::BestScordText);
    type.Field("BullNum", &LevelUI::BullNum);
    type.Field("leftBull", &LevelUI::leftBull);
    type.Field("ContinuouNum", &LevelUI::ContinuouNum);
    type.Field("ContinuouGroupForm", &LevelUI::ContinuouGroupForm);
    type.Field("ContinuousForm", &LevelUI::ContinuousForm);
    type.Field("ContinuousNum", &LevelUI::ContinuousNum);
    type.Field("ContinuousText", &LevelUI::ContinuousText);
    type.Field("BatterText", &LevelUI::BatterText);
    type.Field("ContinuousImage", &LevelUI::ContinuousImage);
    type.Field("ContinuousImageBg", &LevelUI::ContinuousImageBg);
    type.Field("oneSprite", &LevelUI::oneSprite);
    type.Field("twoSprite", &LevelUI::twoSprite);
    type.Field("threeSprite", &LevelUI::threeSprite);
    type.Field("fourSprite", &LevelUI::fourSprite);
    type.Field("fiveSprite", &LevelUI::fiveSprite);
    type.Field("sixSprite", &LevelUI::sixSprite);
    type.Field("SettingPop", &LevelUI::SettingPop);
    type.Field("soundImage", &LevelUI::soundImage);
    type.Field("BGMImage", &LevelUI::BGMImage);
    type.Field("soundOpen", &LevelUI::soundOpen);
    type.Field("soundClose", &LevelUI::soundClose);
    type.Field("BGMOpen", &LevelUI::BGMOpen);
    type.Field("BGMClose", &LevelUI::BGMClose);
    type.Field("exitPanel", &LevelUI::exitPanel);
    type.Field("input", &LevelUI::input);
    type.Field("animator", &LevelUI::animator);
    // Layout: props, gift box, offers, toasts.
    type.Field("BoomNum", &LevelUI::propCounts, &PropCounters::bomb);
    // Two member pointers reach into a group: the layout keeps flat names while the code passes
    // the three counters about as one.
    type.Field("LaserNum", &LevelUI::propCounts, &PropCounters::laser);
    type.Field("BullInfiniteNum", &LevelUI::propCounts, &PropCounters::bull);
    // This and the next field differ only in the case of the first letter; they are separate
    // members, and the layout must spell each exactly.
    type.Field("bullSlider", &LevelUI::bullSlider);
    type.Field("BullSlider", &LevelUI::BullSlider);
    type.Field("BullStopTime", &LevelUI::BullStopTime);
    type.Field("gift", &LevelUI::giftPop, &GiftPopup::pop);
    type.Field("OpenGiftButton", &LevelUI::giftPop, &GiftPopup::openButton);
    type.Field("BombPop", &LevelUI::propPops, &PropPopups::bomb);
    type.Field("LaserPop", &LevelUI::propPops, &PropPopups::laser);
    // The layout's "infinite" pop-up is the group's `bull` member, just as "BullInfiniteNum" is
    // the `bull` counter.
    type.Field("infinitePop", &LevelUI::propPops, &PropPopups::bull);
    type.Field("GunPop", &LevelUI::gunOffer, &GunOffer::pop);
    type.Field("GunImage", &LevelUI::gunOffer, &GunOffer::image);
    type.Field("GunTitle", &LevelUI::gunOffer, &GunOffer::title);
    type.Field("GunDes", &LevelUI::gunOffer, &GunOffer::des);
    type.Field("guns", &LevelUI::guns);
    type.Field("ChallengePop", &LevelUI::ChallengePop);
    type.Field("GunExpired", &LevelUI::GunExpired);
    // One capital letter sets this field apart from the UnlockChallenge method registered further
    // down.
    type.Field("UnLockChallenge", &LevelUI::UnLockChallenge);
    type.Field("CrazySystem", &LevelUI::CrazySystem);
    type.Field("FrezzSystem", &LevelUI::FrezzSystem);
    type.Field("LeftButton", &LevelUI::LeftButton);
    type.Field("RightButton", &LevelUI::RightButton);
    // The member has a longer name because GameComplete is already a method of this class; the
    // layout uses the same word for both.
    type.Field("GameComplete", &LevelUI::GameCompletePanel);
    // Layout: level end, game over.
    type.Field("NextLevelText", &LevelUI::NextLevelText);
    type.Field("AddButtleText", &LevelUI::AddButtleText);
    type.Field("GameOver", &LevelUI::GameOver);
    type.Field("GameoverText", &LevelUI::GameoverText);
    type.Field("gameoverScordText", &LevelUI::gameoverScordText);
    type.Field("gameoverHightText", &LevelUI::gameoverHightText);
    type.Field("GameOverButton", &LevelUI::GameOverButton);
    type.Field("KeepLifeButton", &LevelUI::KeepLifeButton);
    type.Field("PlayAgainButton", &LevelUI::PlayAgainButton);
    type.Field("NewBest", &LevelUI::NewBest);
    type.Field("GameOverTapGuard", &LevelUI::GameOverTapGuard);
    // Layout: special levels.
    type.Field("HappySlider", &LevelUI::HappySlider);
    type.Field("CrazySlider", &LevelUI::CrazySlider);
    type.Field("DoubleGunSlider", &LevelUI::DoubleGunSlider);
    type.Field("HapplyStopTime", &LevelUI::HapplyStopTime);
    type.Field("CrazyStopTime", &LevelUI::CrazyStopTime);
    type.Field("DoubleGunStopTime", &LevelUI::DoubleGunStopTime);
    type.Field("HapplyTime", &LevelUI::HapplyTime);
    type.Field("HapplyGunNum", &LevelUI::HapplyGunNum);
    type.Field("MissOne", &LevelUI::MissOne);
    type.Field("MissTwo", &LevelUI::MissTwo);
    type.Field("MissThree", &LevelUI::MissThree);
    type.Field("CrazyScord", &LevelUI::CrazyScord);
    type.Field("DoubleGunScord", &LevelUI::DoubleGunScord);
    // Here too the layout's name is shorter than the member's.
    type.Field("DoubleGunLifeSlider", &LevelUI::DoubleGunLifeSliderImage);
    type.Field("lifeText", &LevelUI::lifeText);
    type.Field("HappyContinuousNum", &LevelUI::HappyContinuousNum);
    type.Field("HappyContinuousImage", &LevelUI::HappyContinuousImage);
    type.Field("HappyContinuouGroupForm", &LevelUI::HappyContinuouGroupForm);
    type.Field("CrazyContinuousNum", &LevelUI::CrazyContinuousNum);
    type.Field("CrazyContinuousImage", &LevelUI::CrazyContinuousImage);
    type.Field("CrazyContinuouGroupForm", &LevelUI::CrazyContinuouGroupForm);
    type.Field("SpecialSecord", &LevelUI::SpecialSecord);
    type.Field("SpecialTimeScord", &LevelUI::SpecialTimeScord);
    type.Field("SpecialBottleSecord", &LevelUI::SpecialBottleSecord);
    type.Field("SpecialBullSecord", &LevelUI::SpecialBullSecord);
    type.Field("SpecialBowiSecord", &LevelUI::SpecialBowiSecord);
    // Settings with their starting values.
    type.Field("BullSoundPath", &LevelUI::BullSoundPath);
    type.Field("BoomSoundPath", &LevelUI::BoomSoundPath);
    type.Field("LaserSoundPath", &LevelUI::LaserSoundPath);
    type.Field("ScordSoundPath", &LevelUI::ScordSoundPath);
    type.Field("NormalBgmpath", &LevelUI::NormalBgmpath);
    type.Field("HappyBgmpath", &LevelUI::HappyBgmpath);
    type.Field("CrazyBgmpath", &LevelUI::CrazyBgmpath);
    type.Field("notNormalSound", &LevelUI::notNormalSound);
    type.Field("time", &LevelUI::time);
    // A starting value for these five flags lasts only until the first hit of a combo, when
    // SetContinuouNum sets them all to true.
    type.Field("canPlayGood", &LevelUI::canPlayGood);
    type.Field("canPlayCool", &LevelUI::canPlayCool);
    type.Field("canPlayGreat", &LevelUI::canPlayGreat);
    type.Field("canPlayUnbelievable", &LevelUI::canPlayUnbelievable);
    type.Field("canPlayGod", &LevelUI::canPlayGod);
    // Start replaces this reference and the next two when it finds the named objects in the scene;
    // otherwise the values given here remain.
    type.Field("gameRule", &LevelUI::gameRule);
    type.Field("roulette", &LevelUI::roulette);
    type.Field("RouletteTransForm", &LevelUI::RouletteTransForm);
    type.Field("isOpen", &LevelUI::isOpen);
    // Holds the gun last put on offer, as remembered by GunOffer::Offer; the separate `guns` list
    // holds the templates.
    type.Field("SetGuns", &LevelUI::gunOffer, &GunOffer::offered);
    type.Field("SpeciclType", &LevelUI::SpeciclType);
    type.Field("lassTime", &LevelUI::lassTime);

    // Counters, combo, settings, buttons.
    type.Method("SetSecord", &LevelUI::SetSecord);
    // Methods are listed under their own names, so a caller that has only the string can reach
    // them. Renaming one in C++ means keeping the old string here for such callers.
    type.Method("SetBullText", &LevelUI::SetBullText);
    type.Method("BullAnim", &LevelUI::BullAnim);
    type.Method("SetContinuouNum", &LevelUI::SetContinuouNum);
    type.Method("CountinuousAnim", &LevelUI::CountinuousAnim);
    type.Method("SetContinuouText", &LevelUI::SetContinuouText);
    type.Method("MoveUp", &LevelUI::MoveUp);
    type.Method("ShowMainLeveUi", &LevelUI::ShowMainLeveUi);
    type.Method("init", &LevelUI::init);
    type.Method("ShowSetting", &LevelUI::ShowSetting);
    type.Method("MissSetting", &LevelUI::MissSetting);
    type.Method("ChangeSound", &LevelUI::ChangeSound);
    type.Method("ChangeBGMSound", &LevelUI::ChangeBGMSound);
    type.Method("ReturnMain", &LevelUI::ReturnMain);
    type.Method("OpenExit", &LevelUI::OpenExit);
    type.Method("CloseExit", &LevelUI::CloseExit);
    type.Method("playButtonSound", &LevelUI::playButtonSound);
    type.Method("ChangeLevel", &LevelUI::ChangeLevel);
    type.Method("Cheat", &LevelUI::Cheat);
    type.Method("GetTestGun", &LevelUI::GetTestGun);
    type.Method("RoteAnim", &LevelUI::RoteAnim);
    // Props, gift box, offers.
    type.Method("SetBoomNum", &LevelUI::SetBoomNum);
    type.Method("SetLaserNum", &LevelUI::SetLaserNum);
    type.Method("SetInfiniteBullNum", &LevelUI::SetInfiniteBullNum);
    type.Method("UseBoom", &LevelUI::UseBoom);
    type.Method("UseLaser", &LevelUI::UseLaser);
    // The neighbouring names spell the word as InFinite, Infinity and Infinite; each has to stay
    // exactly as it is, since names are matched as text.
    type.Method("UseInFiniteBull", &LevelUI::UseInFiniteBull);
    type.Method("InfinityBullet", &LevelUI::InfinityBullet);
    type.Method("InfinityBombs", &LevelUI::InfinityBombs);
    type.Method("InfiniteBullTimer", &LevelUI::InfiniteBullTimer);
    type.Method("OpenGift", &LevelUI::OpenGift);
    type.Method("CloseGift", &LevelUI::CloseGift);
    type.Method("ShowBombUI", &LevelUI::ShowBombUI);
    type.Method("ShowLaserUI", &LevelUI::ShowLaserUI);
    type.Method("ShowUnUseButtle", &LevelUI::ShowUnUseButtle);
    type.Method("SetBomb", &LevelUI::SetBomb);
    type.Method("SetLaser", &LevelUI::SetLaser);
    type.Method("SetUnuseButtle", &LevelUI::SetUnuseButtle);
    type.Method("GunType", &LevelUI::GunType);
    type.Method("SetGun", &LevelUI::SetGun);
    type.Method("GetAdGun", &LevelUI::GetAdGun);
    type.Method("GunExpiredPop", &LevelUI::GunExpiredPop);
    type.Method("UnlockChallenge", &LevelUI::UnlockChallenge);
    type.Method("ShowChallengePop", &LevelUI::ShowChallengePop);
    type.Method("SetChallenge", &LevelUI::SetChallenge);
    type.Method("CreatCrazy", &LevelUI::CreatCrazy);
    type.Method("CreatFreeze", &LevelUI::CreatFreeze);
    type.Method("ResetProp", &LevelUI::ResetProp);
    type.Method("SetBooster", &LevelUI::SetBooster);
    type.Method("AddBullNum", &LevelUI::AddBullNum);
    type.Method("GetContinueKeep", &LevelUI::GetContinueKeep);
    type.Method("ShowGetContinueButton", &LevelUI::ShowGetContinueButton);
    type.Method("MissContinueButton", &LevelUI::MissContinueButton);
    type.Method("SetBullInfiniteText", &LevelUI::SetBullInfiniteText);
    type.Method("SetBoomText", &LevelUI::SetBoomText);
    // Level end, game over, relive.
    type.Method("GameStart", &LevelUI::GameStart);
    type.Method("NextLevelAnim", &LevelUI::NextLevelAnim);
    type.Method("NextLevel", &LevelUI::NextLevel);
    type.Method("ShowGameOverUI", &LevelUI::ShowGameOverUI);
    type.Method("BackToMain", &LevelUI::BackToMain);
    type.Method("KeepLife", &LevelUI::KeepLife);
    type.Method("PlayAgain", &LevelUI::PlayAgain);
    type.Method("GameComplete", &LevelUI::GameComplete);
    // Hands on the same type description, so the entries added there belong to this one component
    // and must not reuse a name from above.
    LevelUI::RegisterSpecial(type);
}

}  // namespace zantrope
