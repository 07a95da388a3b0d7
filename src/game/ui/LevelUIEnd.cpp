// The HUD's level-end side: the first level's start, the level-transition card, game
// over with the best score, the way back to the menu and relive.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/Text.h"
#include "game/bridge/PlexaCallAndroid.h"
#include "game/classic/GameRule.h"
#include "game/shooting/PlayController.h"
#include "game/state/DailyChallenge.h"
#include "game/state/Event.h"
#include "game/state/GameEvents.h"
#include "game/state/GameInstance.h"
#include "game/state/Names.h"
#include "game/state/PlayerSaver.h"
#include "game/ui/LevelUI.h"

#include <string>
#include <vector>

namespace zantrope {
namespace {

// Null when no host bridge is up, so the callers in this file test the result first and go on
// without banner or score upload.
PlexaCallAndroid* Bridge() {
    return PlexaCallAndroid::instance;
}

// A missing rule and a rule with an empty control both come back as null, so callers need only one
// test.
PlayController* RuleController(GameRule* rule) {
    return rule ? rule->control.Get() : nullptr;
}

}  // namespace

void LevelUI::GameStart() {
    GameRule* rule = Rule();
    // The rule is set up before the start event goes out, so listeners to the event meet a rule
    // that is already initialised. The gun is reloaded last.
    if (rule) rule->init();
    GameEvents::DispatchEvent(Events::GameStartEvent());
    SetAnimatorBool("GameOne", false);
    if (PlayController* control = RuleController(rule)) control->ReloadGun();
}

// Fills and plays the card between two levels. It runs while Level still holds the level just
// cleared; NextLevel() later takes the card down and moves the rule on. AddBull is the bullets the
// coming level gives, and 0 hides the bullet line.
void LevelUI::NextLevelAnim(int AddBull) {
    GameInstance* game = GameInstance::instance;
    if (game && game->isDoubleGunGame) {
        // The flag falls before the reload, so ReloadGun() runs with the double-gun game already
        // over.
        game->isDoubleGunGame = false;
        if (PlayController* control = RuleController(Rule())) control->ReloadGun();
    }
    if (notNormalSound) {
        // Clearing the flag restarts the normal music once; later cards leave the track playing
        // undisturbed.
        notNormalSound = false;
        PlayMusic(NormalBgmpath, true);
    }
    if (engine::Text* best = Need(BestScordText, "BestScordText")) best->text = BestScoreLine();
    const int level = game ? game->Level : 0;
    engine::Text* line = Need(NextLevelText, "NextLevelText");
    // Level counts from 0 and still means the cleared level, so the next one in the player's count
    // is two higher: Level 0 gives 2, Level 4 gives 6.
    if (line) line->text = LevelLine(level + 2);
    const bool adds = AddBull != 0;
    if (engine::Text* added = Need(AddButtleText, "AddButtleText")) added->gameObject().SetActive(adds);
    if (line) {
        if (engine::Transform* image = line->transform().Find("Image"))
            image->gameObject().SetActive(adds);
        else
            ReportMissing("NextLevelText's child \"Image\"");
        // Both positions are written each time because the same text serves every card: the line
        // moves up 36 to make room for the bullets, and back to 0 when a later card adds none.
        if (auto* rect = line->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = adds ? engine::Vec2{0, 36} : engine::Vec2{0, 0};
        else
            line->transform().localPosition = adds ? engine::Vec3{0, 36, 0} : engine::Vec3{0, 0, 0};
    }
    const int bonus = game ? game->bonusBull : 0;
    if (engine::Text* added = Need(AddButtleText, "AddButtleText")) {
        // The level adds AddBull and the run's bonus on top: both as they are added, the bonus named.
        added->text = bonus <= 0 ? "+ " + std::to_string(AddBull)
                                 : "+ " + std::to_string(AddBull) + " (+ " + std::to_string(bonus) + " " +
                                       Words("Bonus_bullets") + ")";
    }
    HideComboBanner();
    SetAnimatorBool("Nextlevel", true);
}

// Takes the card down and hands over to the rule. The corner text and the analytics use the same
// Level + 2 as the card, and the number is worked out before rule->NextLevel() runs, so a change
// of Level there cannot shift it.
void LevelUI::NextLevel() {
    SetAnimatorBool("Nextlevel", false);
    const int coming = (GameInstance::instance ? GameInstance::instance->Level : 0) + 2;
    if (engine::Text* corner = Need(LevelText, "LevelText")) corner->text = LevelLine(coming);
    Analytics(PlexaCallAndroid::fun_event,
              std::string(PlexaCallAndroid::view) + "_classic_final_" + std::to_string(coming));
    if (GameRule* rule = Rule()) rule->NextLevel();
}

// Ends the run on screen: sound, title, best score, saved state, then the panel. A daily run and a
// classic run take separate branches, and only the classic one touches CANLOADGAME and BESTSCORD.
// KeepLife() is the way back from here into play.
void LevelUI::ShowGameOverUI() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->ShowBinner(true);
    // The jingle is an effect; the music only stops.
    PlayMusic("Sound/GameOver", false);
    PlaySound("Sound/GameOver");
    Show(GameOverButton, "GameOverButton", true);
    Show(KeepLifeButton, "KeepLifeButton", false);
    const int score = GameInstance::instance ? GameInstance::instance->Secord : 0;
    if (GameInstance::instance && GameInstance::instance->isDaily) {
        // The daily run keeps its own best and board; the classic best and saved run stay.
        const bool newBest = DailyChallenge::RecordScore(score);
        if (engine::Text* title = Need(GameoverText, "GameoverText"))
            title->text = Words(newBest ? "Daily_New_Best" : "Daily_Challenge");
        if (engine::Text* high = Need(gameoverHightText, "gameoverHightText"))
            high->text = DailyChallenge::Line(DailyChallenge::Current());
        // The badge is hidden explicitly, as a daily record is told by the title instead.
        Show(NewBest, "NewBest", false);
    } else {
        if (engine::Text* title = Need(GameoverText, "GameoverText")) title->text = Words("GAME_OVER");
        // A lost run cannot be continued from the menu.
        PlayerSaver::SaveBool(PlayerSaver::CANLOADGAME, false);
        int best = PlayerSaver::GetInt(PlayerSaver::BESTSCORD);
        // Only a strictly higher score counts. With a best of 500, a run of 500 changes nothing
        // and sends nothing, while 501 is saved, sent and shown as the new best.
        const bool newBest = best < score;
        if (newBest) {
            best = score;
            PlayerSaver::SaveBestScore(score);
            if (PlexaCallAndroid* bridge = Bridge()) {
                // Relaxed runs go out through a call of their own, so the host can tell them from
                // normal ones. The local best is shared by both kinds.
                if (GameInstance::instance && GameInstance::instance->relaxedRun)
                    bridge->SendRelaxedScord(score);
                else
                    bridge->SendScord(score);
            }
        }
        if (engine::Text* high = Need(gameoverHightText, "gameoverHightText"))
            high->text = Words("Best_Score:") + std::to_string(best);
        Show(NewBest, "NewBest", newBest);
    }
    // Sent for daily and classic runs alike, whether or not the score is a best.
    GameEvents::DispatchEvent(Events::ProgressEvent(Events::ProgressEvent::Score, score));
    Show(GameOver, "GameOver", true);
    if (engine::Text* run = Need(gameoverScordText, "gameoverScordText")) run->text = std::to_string(score);
    EnterGameOverPanel();
}

// Plays the panel's entrance and holds its buttons back for GameOverTapGuard. Called after
// GameOver has been shown; without that object it does nothing.
void LevelUI::EnterGameOverPanel() {
    engine::GameObject* backdrop = GameOver.Get();
    if (!backdrop) return;
    // The panel pops in over a dimming screen, on unscaled time like every pop-up.
    if (engine::Transform* panel = backdrop->transform().Find("Frame/Panel")) {
        // A scale tween left from an earlier showing would fight the new one over localScale, so
        // it is ended before the panel is set to 0.6.
        engine::Tweens::Kill(*panel);
        panel->localScale = {0.6f, 0.6f, 1};
        engine::Tweens::Scale(*panel, 1.0f, 0.35f).SetEase(engine::Ease::OutBack).SetUnscaledTime();
    }
    if (auto* dim = backdrop->GetComponent<engine::Image>()) {
        // The layout's own alpha is the fade's target, so it has to be read before the colour is
        // set to 0.
        const float alpha = dim->color.a;
        dim->color.a = 0;
        engine::UiTweens::Fade(*dim, alpha, 0.25f).SetUnscaledTime();
    }
    // No tap gets through at first: a player still firing would leave before seeing it.
    std::vector<engine::Ref<engine::Button>> buttons;
    // KeepLifeButton is locked too although ShowGameOverUI() hides it, so it would obey the guard
    // if something showed it meanwhile.
    for (const ObjectRef* ref : {&GameOverButton, &PlayAgainButton, &KeepLifeButton})
        if (engine::GameObject* go = ref->Get())
            if (auto* button = go->GetComponent<engine::Button>()) {
                button->interactable = false;
                // Kept as Refs, since the completion callback runs later and a button may be gone
                // by then; such a button is skipped.
                buttons.emplace_back(button);
            }
    gameOverShownFor = 0;
    // The tween serves as a clock. It runs linearly from 0 to GameOverTapGuard over a duration of
    // that same length, so gameOverShownFor reads as the unscaled seconds since the panel came up.
    // When it completes, the buttons accept taps.
    engine::Tweens::To(
        this, [this] { return gameOverShownFor; }, [this](float v) { gameOverShownFor = v; }, GameOverTapGuard,
        GameOverTapGuard)
        .SetEase(engine::Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([buttons] {
            for (const auto& button : buttons)
                if (engine::Button* b = button.Get()) b->interactable = true;
        });
}

// Takes the game-over banner down before leaving. The direct scene load covers a scene started
// without a GameInstance.
void LevelUI::BackToMain() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    if (GameInstance::instance)
        GameInstance::instance->BackToMain();
    else
        engine::SceneManager::LoadScene(Scenes::Main);
}

// Like BackToMain(), but the fallback is Scenes::Menu, the scene MainUI loads to start a run.
void LevelUI::PlayAgain() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    if (GameInstance::instance)
        GameInstance::instance->PlayAgain();
    else
        engine::SceneManager::LoadScene(Scenes::Menu);
}

// Resumes the lost run in place, without a scene load: the controller continues, the rule's two
// flags are set back to playing, the panel goes and the music that ShowGameOverUI() stopped starts
// again. AddBullNum() counts this against the run's limit.
void LevelUI::KeepLife() {
    if (PlexaCallAndroid* bridge = Bridge()) bridge->CloseBinner();
    if (auto* control = engine::FindObjectOfType<PlayController>()) control->Continue();
    AddBullNum();
    if (GameRule* rule = Rule()) {
        rule->isGameing = true;
        rule->isGameOver = false;
    }
    Show(GameOver, "GameOver", false);
    PlayMusic(NormalBgmpath, true);
}

void LevelUI::GameComplete() {
    Show(GameCompletePanel, "GameComplete", true);
}

}  // namespace zantrope
