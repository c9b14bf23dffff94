#include "services/AudioHandler.h"

#include "platform/audio/AudioSource.h"

namespace colossal {

using A = AudioHandler;

// clang-format off
const AudioHandler::PlayerSpec AudioHandler::kPlayers[20] = {
    {"DinosaurSound",          "DinsaurSoundSource",       &A::DinosaurSound,          &A::DinsaurSoundSource,       false, false, 2},
    {"bgMusic",                "bgMusicAudioSource",       &A::bgMusic,                &A::bgMusicAudioSource,       true,  true,  0.2f},
    {"buttonClick",            "buttonClickSource",        &A::buttonClick,            &A::buttonClickSource,        false, false, 1},
    {"horn",                   "HornClickSource",          &A::horn,                   &A::HornClickSource,          false, false, 1},
    {"Failed",                 "FailedClickSource",        &A::Failed,                 &A::FailedClickSource,        false, false, 1},
    {"Complete",               "CompleteClickSource",      &A::Complete,               &A::CompleteClickSource,      false, false, 1},
    {"woodenclip",             "WoodenClipSource",         &A::woodenclip,             &A::WoodenClipSource,         false, false, 1},
    {"StreetLightsClip",       "StreetLightSource",        &A::StreetLightsClip,       &A::StreetLightSource,        false, false, 1},
    {"BarrelClip",             "BarrelClipSource",         &A::BarrelClip,             &A::BarrelClipSource,         false, false, 1},
    {"MetalFenceClip",         "MetalFenceSource",         &A::MetalFenceClip,         &A::MetalFenceSource,         false, false, 3},
    {"MailBoxClip",            "MailBoxSource",            &A::MailBoxClip,            &A::MailBoxSource,            false, false, 1},
    {"BrickWallCollisionClip", "BrickWallCollisionSource", &A::BrickWallCollisionClip, &A::BrickWallCollisionSource, false, false, 3},
    {"Loading_Sound",          "LoadingSoundSource",       &A::Loading_Sound,          &A::LoadingSoundSource,       true,  false, 1},
    {"GasCylinder",            "Gascylindersource",        &A::GasCylinder,            &A::Gascylindersource,        false, false, 4},
    {"TreeClip",               "Treesoundsource",          &A::TreeClip,               &A::Treesoundsource,          false, false, 2},
    {"CarCollisonClip",        "CarsoundSource",           &A::CarCollisonClip,        &A::CarsoundSource,           false, false, 3},
    {"HouseCollisionClip",     "HousesoundSource",         &A::HouseCollisionClip,     &A::HousesoundSource,         false, false, 5},
    {"Polesoundclip",          "PoleSource",               &A::Polesoundclip,          &A::PoleSource,               false, false, 3},
    {"Helpsound",              "HelpSource",               &A::Helpsound,              &A::HelpSource,               false, false, 1},
    {"SoundFemale",            "FemalesoundSource",        &A::SoundFemale,            &A::FemalesoundSource,        false, false, 1},
};
// clang-format on

void AudioHandler::awake() {
    instance = this;
    for (const PlayerSpec& p : kPlayers) {
        auto* source = object().addComponent<AudioSource>();
        source->clip = this->*p.clip;
        source->loop = p.loop;
        source->playOnAwake = p.playOnAwake;
        source->setVolume(p.volume);
        this->*p.player = source;
    }
    play(bgMusicAudioSource, "bgMusicAudioSource");
}

void AudioHandler::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioHandler::play(const Ref<AudioSource>& player, const char* field) {
    if (player)
        player->play();
    else
        warnMissing(field);
}

void AudioHandler::PlayRaorSound() { play(DinsaurSoundSource, "DinsaurSoundSource"); }
void AudioHandler::PlayHelp() { play(HelpSource, "HelpSource"); }
void AudioHandler::PlayFemaleSound() { play(FemalesoundSource, "FemalesoundSource"); }
void AudioHandler::PlayGasCylinderSound() { play(Gascylindersource, "Gascylindersource"); }
void AudioHandler::playHousesounds() { play(HousesoundSource, "HousesoundSource"); }
void AudioHandler::PlayCarsounds() { play(CarsoundSource, "CarsoundSource"); }
void AudioHandler::PlayPolesound() { play(PoleSource, "PoleSource"); }
void AudioHandler::playMetalFenceSound() { play(MetalFenceSource, "MetalFenceSource"); }
void AudioHandler::PlayTreesound() { play(Treesoundsource, "Treesoundsource"); }
void AudioHandler::playBrickWallCollisionSound() {
    play(BrickWallCollisionSource, "BrickWallCollisionSource");
}
void AudioHandler::playHornClickSound() { play(HornClickSource, "HornClickSource"); }
void AudioHandler::playFailSound() { play(FailedClickSource, "FailedClickSource"); }
void AudioHandler::playCompleteSound() { play(CompleteClickSource, "CompleteClickSource"); }
void AudioHandler::playMailBoxSound() { play(MailBoxSource, "MailBoxSource"); }
void AudioHandler::playStreetLightsSound() { play(StreetLightSource, "StreetLightSource"); }
void AudioHandler::playBarrelClipSound() { play(BarrelClipSource, "BarrelClipSource"); }
void AudioHandler::playwoodenclipSound() { play(WoodenClipSource, "WoodenClipSource"); }
void AudioHandler::playLoadingSound() { play(LoadingSoundSource, "LoadingSoundSource"); }
void AudioHandler::playButtonClickSound() {}

void AudioHandler::playMusic(int animation) {
    if (animation == -2) {
        if (bgMusicAudioSource)
            bgMusicAudioSource->stop();
        else
            warnMissing("bgMusicAudioSource");
    } else if (animation == -1) {
        play(bgMusicAudioSource, "bgMusicAudioSource");
    }
}

void AudioHandler::describe(Describe<AudioHandler>& d) {
    for (const PlayerSpec& p : kPlayers) d.field(p.clipField, p.clip);
    COLOSSAL_FIELDS(d, ContainerCollisionClip, SignBoardClip, HydrantsClip, TrashCollisionClip,
                    FenceCollisionClip, walkClip, runClip);
    for (const PlayerSpec& p : kPlayers) d.field(p.playerField, p.player);
    COLOSSAL_OPS(d, PlayRaorSound, PlayHelp, PlayFemaleSound, PlayGasCylinderSound, playHousesounds,
                 PlayCarsounds, PlayPolesound, playMetalFenceSound, PlayTreesound,
                 playBrickWallCollisionSound, playHornClickSound, playFailSound, playCompleteSound,
                 playMailBoxSound, playStreetLightsSound, playBarrelClipSound, playwoodenclipSound,
                 playLoadingSound, playMusic, playButtonClickSound);
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
