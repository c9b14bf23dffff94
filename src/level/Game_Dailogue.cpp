#include "level/Game_Dailogue.h"

#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "frontend/MainScene.h"
#include "level/GameHandler.h"
#include "level/LevelSetup.h"
#include "level/Objectives.h"
#include "level/rotateCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Globalscript.h"
#include "state/Keys.h"
#include "state/Prefs.h"

namespace colossal {
namespace {

constexpr int kEnv1LevelScene = 4;
constexpr int kEnv2LevelScene = 5;
constexpr const char* kSelectionScene = "DinoSelection";
constexpr const char* kHomeScene = "Home";
constexpr float kCompletionDelay = 3;

// A creature that Next offers when the coins can now buy it and it is not owned yet.
struct CreatureOffer {
    Kind kind;
    int creature;    // carousel position, written to checkAnimal
    int ownedValue;  // what the kind's ownership key holds when owned
    int minCoins, maxCoins;
    bool coinCache;  // compares the menu's coin display cache, not the stored coins
};

// clang-format off
constexpr CreatureOffer kOffers[] = {
    {Kind::Dino, 1, 1, 501, 2999, false},
    {Kind::Dino, 2, 1, 3001, 7999, false},
    {Kind::Dino, 3, 1, 8001, 11999, false},
    {Kind::Dino, 4, 1, 12001, 17999, false},
    {Kind::Dino, 5, 1, 18001, 23999, false},
    {Kind::Dino, 6, 1, 24001, 29999, false},
    {Kind::Dino, 7, 1, 30001, INT_MAX, true},
    {Kind::Gorilla, 1, 0, 1001, 9999, false},
    {Kind::Gorilla, 2, 0, 10001, INT_MAX, false},
    {Kind::Snake, 1, 0, 1001, 9999, false},
    {Kind::Snake, 2, 0, 10001, INT_MAX, false},
};
// clang-format on

std::string ownershipKey(Kind kind, int creature) {
    switch (kind) {
        case Kind::Dino:
            return keys::selectedHorse(creature);
        case Kind::Gorilla:
            return keys::gorillaPrice(creature);
        case Kind::Snake:
            return keys::snakePrice(creature);
    }
    return {};
}

// 1..9, never 10: what Next plays after the last level.
int randomEarlierLevel() {
    if (SystemServices* s = Component::engine().services) return s->range(1, 10);
    static std::minstd_rand fallback(1);
    return std::uniform_int_distribution<int>(1, 9)(fallback);
}

}  // namespace

Game_Dailogue::LevelRun Game_Dailogue::levelRun_;

void Game_Dailogue::beginLevelRun() { levelRun_ = LevelRun{}; }

// ---------------------------------------------------------------- creation and start

void Game_Dailogue::awake() {
    beginLevelRun();
    if (prefs::get(keys::kDinoMode) == 1) setShown(checkDinoSelection, true, "checkDinoSelection");
    if (prefs::get(keys::kGorillaMode) == 1) setShown(checkGorillaSelection, true, "checkGorillaSelection");
    if (prefs::get(keys::kSnakeMode) == 1) setShown(checksnakeSelection, true, "checksnakeSelection");
    instance = this;
    Globalscript::points = 0;
}

void Game_Dailogue::start() {
    if (SystemServices* s = engine().services) s->keepScreenAwake(true);
    for (const CreatureKind* k : currentKinds()) {
        setUpObjective(*k);
        // The kind's pictures for the energy-bar frame and the bar itself.
        const std::string* pictures[3][2] = {
            {&dinoStamina, &dinoBar}, {&gorillaStamina, &gorillaBar}, {&snakeStamina, &snakeBar}};
        if (Image* frame = StaminaBar ? StaminaBar->getComponent<Image>() : nullptr)
            frame->sprite = *pictures[k->index()][0];
        else
            warnMissing("StaminaBar");
        if (HealthBar)
            HealthBar->sprite = *pictures[k->index()][1];
        else
            warnMissing("HealthBar");
    }
}

// ---------------------------------------------------------------- objectives

void Game_Dailogue::dinoLeveling() { setUpObjective(creatureKind(Kind::Dino)); }
void Game_Dailogue::gorillaLeveling() { setUpObjective(creatureKind(Kind::Gorilla)); }
void Game_Dailogue::snakeLeveling() { setUpObjective(creatureKind(Kind::Snake)); }

void Game_Dailogue::setUpObjective(const CreatureKind& kind) {
    using G = Globalscript;
    if (prefs::get(keys::kChallengeMode) != 1) {
        // Free mode: no objective; the play-state targets keep what the last Challenge level left.
        setShown(StaminaBar, false, "StaminaBar");
        setShown(levelingBar, false, "levelingBar");
        setShown(infoButton, false, "infoButton");
        setShown(pointsBar, false, "pointsBar");
        setShownAt(leveling, 1, false, "leveling");
        setShownAt(leveling, 3, false, "leveling");
        setShownAt(targets, 2, false, "targets");
        setShownAt(targets, 3, false, "targets");
        setShownAt(checkTargets, 1, false, "checkTargets");
        setShownAt(checkTargets, 0, false, "checkTargets");
        return;
    }
    const ObjectiveRow* row = objectiveRow(prefs::get(kind.currentLevelKey));
    if (!row) return;  // a stored level outside 1..10 sets nothing
    if (!row->counting) {
        setShown(pointsBar, false, "pointsBar");
        for (int i = 0; i < 8; ++i)
            if (row->leveling & (1u << i)) setShownAt(leveling, i, true, "leveling");
    } else {
        G::totalPoints = 0;
    }
    for (int i = 0; i < 8; ++i)
        if (row->targets & (1u << i)) setShownAt(targets, i, true, "targets");
    setShownAt(checkTargets, 1, row->checkTarget1, "checkTargets");
    setShownAt(checkTargets, 0, row->checkTarget0, "checkTargets");
    G::totalTarget = row->first;
    G::totalTarget1 = row->second;
    if (G::totalTarget != 0) {
        if (totalTargetText)
            totalTargetText->text = std::to_string(G::totalTarget);
        else
            warnMissing("totalTargetText");
    }
    if (G::totalTarget1 != 0) {
        if (totalTarget1Text)
            totalTarget1Text->text = std::to_string(G::totalTarget1);
        else
            warnMissing("totalTarget1Text");
    }
    G::Scoretarget = row->scoreTarget;
    if (Scoretarget)
        Scoretarget->text = std::to_string(G::Scoretarget);
    else
        warnMissing("Scoretarget");
    if (pointsText)
        pointsText->text = std::to_string(G::points) + " / " + std::to_string(G::totalPoints);
    else
        warnMissing("pointsText");
}

void Game_Dailogue::checkSuccess() {
    using G = Globalscript;
    if (G::busesCount < G::totalTarget || G::buildingsCount < G::totalTarget1) return;
    if (!claimCompletion()) return;
    showSuccessEffects();
    ClearUI();
    invoke("Complete", kCompletionDelay);
}

bool Game_Dailogue::claimCompletion() {
    if (levelRun_.completionScheduled || levelRun_.completed) return false;
    levelRun_.completionScheduled = true;
    return true;
}

void Game_Dailogue::showSuccessEffects() {
    for (const CreatureKind* k : currentKinds()) {
        Object* creature = LevelSetup::selectedCreature(k->kind);
        if (!creature) continue;
        if (Object* effect = creature->child(1))
            effect->setActive(true);
        else
            Log::warnOnce("success-effect:" + creature->path(),
                          creature->path() + " has no success effect (child 1)");
    }
}

void Game_Dailogue::bankUnbankedPoints() {
    prefs::set(keys::kScore, saturatingAdd(prefs::get(keys::kScore), takeUnbankedPoints()));
}

int Game_Dailogue::takeUnbankedPoints() {
    const int unbanked = GameHandler::currentscore - levelRun_.bankedPoints;
    if (unbanked <= 0) return 0;
    levelRun_.bankedPoints = GameHandler::currentscore;
    return unbanked;
}

void Game_Dailogue::ClearUI() {
    setShown(CameraButton, false, "CameraButton");
    setShown(Controls, false, "Controls");
    setShown(ScoreBar, false, "ScoreBar");
    setShown(PauseButton, false, "PauseButton");
    setShown(StaminaBar, false, "StaminaBar");
}

void Game_Dailogue::ShowUI() {
    setShown(CameraButton, true, "CameraButton");
    setShown(Controls, true, "Controls");
    setShown(ScoreBar, true, "ScoreBar");
    setShown(PauseButton, true, "PauseButton");
    setShown(StaminaBar, true, "StaminaBar");
}

// ---------------------------------------------------------------- outcome and pause

void Game_Dailogue::Complete() {
    if (levelRun_.completed) return;
    levelRun_.completed = true;
    engine().setTimeScale(0);
    setShown(CompletePanel, true, "CompletePanel");
    setShown(canvasCamera, true, "canvasCamera");
    setShown(UIcanvas, false, "UIcanvas");
    rotateCamera::cameraCheck = true;
    for (const CreatureKind* k : currentKinds()) {
        const int current = prefs::get(k->currentLevelKey);
        const int lock = prefs::get(k->levelLockKey);
        // Only the highest open level opens the next; a lock outside 1..9 is left alone.
        if (current == lock && lock >= 1 && lock <= 9) prefs::set(k->levelLockKey, lock + 1);
    }
    bankUnbankedPoints();
}

void Game_Dailogue::Failed() {
    engine().setTimeScale(0);
    setShown(FailedPanel, true, "FailedPanel");
}

void Game_Dailogue::DailoguePause() {
    if (prefs::get(keys::kFreeMode) == 1)
        bankUnbankedPoints();
    setShown(PausePanel, true, "PausePanel");
    ClearUI();
    engine().setTimeScale(0);
}

void Game_Dailogue::Pause_btn() { setShown(PausePanel, true, "PausePanel"); }

void Game_Dailogue::Resume_btn() {
    ShowUI();
    engine().setTimeScale(1);
    setShown(PausePanel, false, "PausePanel");
}

void Game_Dailogue::Restart() {
    playButtonSound();
    if (Scene* s = engine().scene()) engine().loadScene(s->buildIndex);
    engine().setTimeScale(1);
}

void Game_Dailogue::Btn_Main() {
    playButtonSound();
    engine().setTimeScale(1);
    engine().loadScene(kHomeScene);
    prefs::set(keys::kDinoMode, 0);
    prefs::set(keys::kGorillaMode, 0);
    prefs::set(keys::kSnakeMode, 0);
}

// ---------------------------------------------------------------- Next

void Game_Dailogue::Btn_Next() {
    setShown(CompletePanel, false, "CompletePanel");
    setShown(UIcanvas, true, "UIcanvas");
    for (const CreatureKind* k : currentKinds()) nextFor(*k);  // dinoNextButton, gorillaNextButton...
}

void Game_Dailogue::dinoNextButton() { nextFor(creatureKind(Kind::Dino)); }
void Game_Dailogue::gorillaNextButton() { nextFor(creatureKind(Kind::Gorilla)); }
void Game_Dailogue::snakeNextButton() { nextFor(creatureKind(Kind::Snake)); }

void Game_Dailogue::nextFor(const CreatureKind& kind) {
    engine().setTimeScale(1);
    playButtonSound();
    const int current = prefs::get(kind.currentLevelKey);
    // A stored level outside 1..10 is not advanced: the level scene opens on it as it stands.
    if (current >= 1 && current <= 10) {
        const bool advanced = current != 10;
        const int next = advanced ? current + 1 : randomEarlierLevel();
        prefs::set(kind.currentLevelKey, next);
        prefs::set(keys::kSuccessScore, scoreTargetFor(next));
        if (advanced) {
            const int coins = prefs::get(keys::kScore);
            for (const CreatureOffer& offer : kOffers) {
                if (offer.kind != kind.kind) continue;
                const int shown = offer.coinCache ? MainScene::score : coins;
                if (prefs::get(ownershipKey(offer.kind, offer.creature)) != offer.ownedValue &&
                    shown >= offer.minCoins && shown <= offer.maxCoins) {
                    kind.checkAnimal = offer.creature;
                    LoadScene1();
                    return;
                }
            }
        }
    }
    if (prefs::get(keys::kEnv1) == 1) LoadScene();
    if (prefs::get(keys::kEnv2) == 1) LoadScene2();
}

// ---------------------------------------------------------------- loading routines

void Game_Dailogue::LoadScene() { startSequence(loadLevel(kEnv1LevelScene)); }
void Game_Dailogue::LoadScene2() { startSequence(loadLevel(kEnv2LevelScene)); }
void Game_Dailogue::LoadScene1() { startSequence(loadSelection()); }

Sequence Game_Dailogue::loadLevel(int buildIndex) {
    engine().setTimeScale(1);
    setShown(load, true, "load");
    asyn = engine().loadSceneAsync(buildIndex);
    if (!asyn) co_return;  // nothing is reported: the loading panel stays up
    asyn->allowSceneActivation = false;
    while (!asyn->isDone && !asyn->failed) {
        const float progress = asyn->progress;
        if (filling) filling->setFillAmount(progress);
        if (progress >= 0.9f) {
            if (filling) filling->setFillAmount(1);
            asyn->allowSceneActivation = true;
        }
        if (!filling) warnMissing("filling");
        co_await nextFrame();
    }
}

Sequence Game_Dailogue::loadSelection() {
    co_await nextFrame();
    std::shared_ptr<SceneLoad> op = engine().loadSceneAsync(kSelectionScene);
    if (!op) co_return;
    op->allowSceneActivation = false;
    while (!op->isDone && !op->failed) {
        // The slider fills in 10 s of game time, so this load never takes less.
        if (loadingSlider) {
            loadingSlider->setValue(loadingSlider->value() + 0.1f * time().deltaTime);
            if (loadingText)
                loadingText->text =
                    "<size=35>" + std::to_string(std::lround(loadingSlider->value() * 100)) + "%</size>";
            else
                warnMissing("loadingText");
            if (op->progress >= 0.9f && loadingSlider->value() == 1.0f) op->allowSceneActivation = true;
        } else {
            warnMissing("loadingSlider");
        }
        co_await nextFrame();
    }
}

// ---------------------------------------------------------------- helpers

void Game_Dailogue::playButtonSound() {
    if (auto* source = object().getComponent<AudioSource>())
        source->playOneShot(Buttonsound);
    else
        warnMissing("AudioSource");
}

void Game_Dailogue::setShown(const Ref<Object>& o, bool shown, const char* field) {
    if (o)
        o->setActive(shown);
    else
        warnMissing(field);
}

void Game_Dailogue::setShownAt(const std::vector<Ref<Object>>& list, int i, bool shown, const char* field) {
    if (i >= 0 && i < static_cast<int>(list.size()) && list[i])
        list[i]->setActive(shown);
    else
        warnMissing(std::string(field) + "[" + std::to_string(i) + "]");
}

Json Game_Dailogue::asynState() const {
    if (!asyn) return nullptr;
    return {{"name", asyn->name},
            {"buildIndex", asyn->buildIndex},
            {"progress", asyn->progress},
            {"allowSceneActivation", asyn->allowSceneActivation},
            {"isDone", asyn->isDone}};
}

void Game_Dailogue::describe(Describe<Game_Dailogue>& d) {
    using C = Game_Dailogue;
    d.field("load", &C::load)
        .field("filling", &C::filling)
        .readOnly("asyn", &C::asynState)
        .field("loadingSlider", &C::loadingSlider)
        .field("loadingText", &C::loadingText)
        .field("checkDinoSelection", &C::checkDinoSelection)
        .field("checkGorillaSelection", &C::checkGorillaSelection)
        .field("checksnakeSelection", &C::checksnakeSelection)
        .field("MainCamera", &C::MainCamera)
        .field("canvasCamera", &C::canvasCamera)
        .field("UIcanvas", &C::UIcanvas)
        .field("leveling", &C::leveling)
        .field("StaminaBar", &C::StaminaBar)
        .field("pointsBar", &C::pointsBar)
        .field("messageText", &C::messageText)
        .field("miniMap", &C::miniMap)
        .field("ScoreBar", &C::ScoreBar)
        .field("levelingBar", &C::levelingBar)
        .field("infoButton", &C::infoButton)
        .field("CompletePanel", &C::CompletePanel)
        .field("FailedPanel", &C::FailedPanel)
        .field("PausePanel", &C::PausePanel)
        .field("Controls", &C::Controls)
        .field("PauseButton", &C::PauseButton)
        .field("CameraButton", &C::CameraButton)
        .field("Buttonsound", &C::Buttonsound)
        .field("HealthBar", &C::HealthBar)
        .field("gorillaStamina", &C::gorillaStamina)
        .field("gorillaBar", &C::gorillaBar)
        .field("dinoStamina", &C::dinoStamina)
        .field("dinoBar", &C::dinoBar)
        .field("snakeStamina", &C::snakeStamina)
        .field("snakeBar", &C::snakeBar)
        .field("targets", &C::targets)
        .field("checkTargets", &C::checkTargets)
        .field("pedestriansText", &C::pedestriansText)
        .field("animalsText", &C::animalsText)
        .field("totalTargetText", &C::totalTargetText)
        .field("totalTarget1Text", &C::totalTarget1Text)
        .field("Scoretarget", &C::Scoretarget)
        .field("busesCountText", &C::busesCountText)
        .field("buildingsCountText", &C::buildingsCountText)
        .field("pointsText", &C::pointsText)
        .op("dinoLeveling", &C::dinoLeveling)
        .op("gorillaLeveling", &C::gorillaLeveling)
        .op("snakeLeveling", &C::snakeLeveling)
        .op("checkSuccess", &C::checkSuccess)
        .op("ClearUI", &C::ClearUI)
        .op("ShowUI", &C::ShowUI)
        .op("Complete", &C::Complete)
        .op("Failed", &C::Failed)
        .op("DailoguePause", &C::DailoguePause)
        .op("Pause_btn", &C::Pause_btn)
        .op("Resume_btn", &C::Resume_btn)
        .op("Restart", &C::Restart)
        .op("Btn_Main", &C::Btn_Main)
        .op("Btn_Next", &C::Btn_Next)
        .op("dinoNextButton", &C::dinoNextButton)
        .op("gorillaNextButton", &C::gorillaNextButton)
        .op("snakeNextButton", &C::snakeNextButton)
        .op("LoadScene", &C::LoadScene)
        .op("LoadScene2", &C::LoadScene2)
        .op("LoadScene1", &C::LoadScene1)
        .staticField("instance", &C::instance)
        .staticField("checkTarget", &C::checkTarget);
}

}  // namespace colossal
