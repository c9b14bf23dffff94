/*
 * Plays the level's sounds from one table, kPlayers, which ties each LevelSound to its clip field,
 * player field, operation and settings. awake walks the table, makes an AudioSource for each row
 * and stores it in the row's player field. play then finds the row by the sound's number and
 * starts that player. describe walks the same table to publish the fields and operations, so
 * table, enum and members have to change together. The static instance refers to the handler that
 * woke last, until that one is destroyed.
 */
#include "services/AudioHandler.h"

#include "platform/audio/AudioSource.h"

namespace colossal {

using A = AudioHandler;
using L = LevelSound;

// clang-format off
constexpr AudioHandler::PlayerSpec AudioHandler::kPlayers[20] = {
    {L::Roar,         "DinosaurSound",          "DinsaurSoundSource",       "PlayRaorSound",               &A::DinosaurSound,          &A::DinsaurSoundSource,       false, false, 2},
    {L::Music,        "bgMusic",                "bgMusicAudioSource",       nullptr,                       &A::bgMusic,                &A::bgMusicAudioSource,       true,  true,  0.2f},
    {L::ButtonClick,  "buttonClick",            "buttonClickSource",        nullptr,                       &A::buttonClick,            &A::buttonClickSource,        false, false, 1},
    {L::Horn,         "horn",                   "HornClickSource",          "playHornClickSound",          &A::horn,                   &A::HornClickSource,          false, false, 1},
    {L::Fail,         "Failed",                 "FailedClickSource",        "playFailSound",               &A::Failed,                 &A::FailedClickSource,        false, false, 1},
    {L::Complete,     "Complete",               "CompleteClickSource",      "playCompleteSound",           &A::Complete,               &A::CompleteClickSource,      false, false, 1},
    {L::Wooden,       "woodenclip",             "WoodenClipSource",         "playwoodenclipSound",         &A::woodenclip,             &A::WoodenClipSource,         false, false, 1},
    {L::StreetLights, "StreetLightsClip",       "StreetLightSource",        "playStreetLightsSound",       &A::StreetLightsClip,       &A::StreetLightSource,        false, false, 1},
    {L::Barrel,       "BarrelClip",             "BarrelClipSource",         "playBarrelClipSound",         &A::BarrelClip,             &A::BarrelClipSource,         false, false, 1},
    {L::MetalFence,   "MetalFenceClip",         "MetalFenceSource",         "playMetalFenceSound",         &A::MetalFenceClip,         &A::MetalFenceSource,         false, false, 3},
    {L::MailBox,      "MailBoxClip",            "MailBoxSource",            "playMailBoxSound",            &A::MailBoxClip,            &A::MailBoxSource,            false, false, 1},
    {L::BrickWall,    "BrickWallCollisionClip", "BrickWallCollisionSource", "playBrickWallCollisionSound", &A::BrickWallCollisionClip, &A::BrickWallCollisionSource, false, false, 3},
    {L::Loading,      "Loading_Sound",          "LoadingSoundSource",       "playLoadingSound",            &A::Loading_Sound,          &A::LoadingSoundSource,       true,  false, 1},
    {L::GasCylinder,  "GasCylinder",            "Gascylindersource",        "PlayGasCylinderSound",        &A::GasCylinder,            &A::Gascylindersource,        false, false, 4},
    {L::Tree,         "TreeClip",               "Treesoundsource",          "PlayTreesound",               &A::TreeClip,               &A::Treesoundsource,          false, false, 2},
    {L::Car,          "CarCollisonClip",        "CarsoundSource",           "PlayCarsounds",               &A::CarCollisonClip,        &A::CarsoundSource,           false, false, 3},
    {L::House,        "HouseCollisionClip",     "HousesoundSource",         "playHousesounds",             &A::HouseCollisionClip,     &A::HousesoundSource,         false, false, 5},
    {L::Pole,         "Polesoundclip",          "PoleSource",               "PlayPolesound",               &A::Polesoundclip,          &A::PoleSource,               false, false, 3},
    {L::Help,         "Helpsound",              "HelpSource",               "PlayHelp",                    &A::Helpsound,              &A::HelpSource,               false, false, 1},
    {L::Female,       "SoundFemale",            "FemalesoundSource",        "PlayFemaleSound",             &A::SoundFemale,            &A::FemalesoundSource,        false, false, 1},
};
// clang-format on

constexpr bool rowsFollowTheSounds() {
    // play uses a sound's number as the row index, so row 3 has to be Horn, whose value is 3. A
    // row left out at the end is zero-filled, reads as Roar and fails the check as well. A new
    // sound changes the 20 here, in the table and in the header.
    for (int i = 0; i < 20; ++i)
        if (AudioHandler::kPlayers[i].sound != static_cast<LevelSound>(i)) return false;
    return true;
}
// Checked while compiling, so two swapped rows stop the build instead of playing each other's
// sounds.
static_assert(rowsFollowTheSounds(), "kPlayers lists the players in LevelSound order");

// Takes each clip from its field at this moment, so the clip fields must be filled in before it
// runs.
void AudioHandler::awake() {
    instance = this;
    for (const PlayerSpec& p : kPlayers) {
        auto* source = object().addComponent<AudioSource>();
        source->clip = this->*p.clip;
        source->loop = p.loop;
        source->playOnAwake = p.playOnAwake;
        source->setVolume(p.volume);
        // The row's member pointer picks the field: the Horn row fills HornClickSource, which is
        // where play looks for it later.
        this->*p.player = source;
    }
    // Must follow the loop: until then bgMusicAudioSource is unset and play would pass over it.
    play(LevelSound::Music);
}

void AudioHandler::onDestroy() {
    // If another handler has woken since, instance refers to that one and must stay.
    if (instance == this) instance = nullptr;
}

void AudioHandler::play(const PlayerSpec& p) {
    // The player is unset before awake has run, and the test then skips the sound.
    if (const Ref<AudioSource>& player = this->*p.player) player->play();
}

void AudioHandler::play(LevelSound sound) {
    // None has the value 20, one past the last row, so it must not reach the table. Fail has the
    // value 4 and plays row 4, through FailedClickSource.
    if (sound != LevelSound::None) play(kPlayers[static_cast<int>(sound)]);
}

// Values other than -2 and -1 leave the music as it is. Stopping goes to the player directly, not
// through play, so it needs its own check for an unset player.
void AudioHandler::playMusic(int animation) {
    if (animation == -2) {
        if (bgMusicAudioSource) bgMusicAudioSource->stop();
    } else if (animation == -1) {
        play(LevelSound::Music);
    }
}

void AudioHandler::describe(Describe<AudioHandler>& d) {
    // The published names are the strings in the table, so renaming a C++ member does not rename
    // its field; the string has to be changed too.
    for (const PlayerSpec& p : kPlayers) d.field(p.clipField, p.clip).soundClips({p.clipField});
    // These clips have no row in kPlayers, so the loop above does not reach them and they are
    // listed by hand.
    COLOSSAL_FIELDS(d, ContainerCollisionClip, SignBoardClip, HydrantsClip, TrashCollisionClip,
                    FenceCollisionClip, walkClip, runClip);
    COLOSSAL_SOUND_CLIPS(d, ContainerCollisionClip, SignBoardClip, HydrantsClip, TrashCollisionClip,
                         FenceCollisionClip, walkClip, runClip);
    // The players are made in awake, one per row.
    for (const PlayerSpec& p : kPlayers) d.field(p.playerField, p.player).optional({p.playerField});
    // Publishes 18 operations, as the Music and ButtonClick rows have no name for one. The lambda
    // keeps a reference to its row, which stays valid because the table is static.
    for (const PlayerSpec& p : kPlayers)
        if (p.op) d.op(p.op, [&p](AudioHandler& a) { a.play(p); });
    // The music's row has no operation, so this is how the music is stopped or restarted by name.
    COLOSSAL_OPS(d, playMusic);
    d.op("playButtonClickSound", [](AudioHandler&) {});  // plays nothing, as shipped
    COLOSSAL_STATICS(d, instance);
}

}  // namespace colossal
