#pragma once
// The level's sound player: one player per sound on its own object, made at creation in a fixed
// order, with the background music started at once. Playing a sound again restarts it.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class AudioSource;

// The level's sounds, one a player, in the order the players are made (AudioHandler::kPlayers).
enum class LevelSound {
    Roar,
    Music,
    ButtonClick,
    Horn,
    Fail,
    Complete,
    Wooden,
    StreetLights,
    Barrel,
    MetalFence,
    MailBox,
    BrickWall,
    Loading,
    GasCylinder,
    Tree,
    Car,
    House,
    Pole,
    Help,
    Female,
    None  // no row: silence
};

class AudioHandler : public Component {
public:
    static inline Ref<AudioHandler> instance;

    // Clips, from the sound bank.
    std::string DinosaurSound, bgMusic, buttonClick, horn, Failed, Complete, woodenclip, StreetLightsClip,
        BarrelClip, MetalFenceClip, MailBoxClip, BrickWallCollisionClip, Loading_Sound, GasCylinder, TreeClip,
        CarCollisonClip, HouseCollisionClip, Polesoundclip, Helpsound, SoundFemale;
    // Declared for the scene but given no player: nothing plays them.
    std::string ContainerCollisionClip, SignBoardClip, HydrantsClip, TrashCollisionClip, FenceCollisionClip,
        walkClip, runClip;

    // The players, made at creation.
    Ref<AudioSource> DinsaurSoundSource, bgMusicAudioSource, buttonClickSource, HornClickSource,
        FailedClickSource, CompleteClickSource, WoodenClipSource, StreetLightSource, BarrelClipSource,
        MetalFenceSource, MailBoxSource, BrickWallCollisionSource, LoadingSoundSource, Gascylindersource,
        Treesoundsource, CarsoundSource, HousesoundSource, PoleSource, HelpSource, FemalesoundSource;

    void awake() override;
    void onDestroy() override;

    // Restarts the sound's player; a missing player is skipped with a warning. The scenes and the
    // console play them through the operations named in kPlayers ("PlayRaorSound", "playFailSound"...).
    void play(LevelSound sound);
    void playMusic(int animation);  // -2 stops the music, -1 plays it from the start

    // One row per player, in the order they are made.
    struct PlayerSpec {
        LevelSound sound;
        const char* clipField;
        const char* playerField;
        const char* op;  // the operation that plays it; null for the music and the button click
        std::string AudioHandler::*clip;
        Ref<AudioSource> AudioHandler::*player;
        bool loop;
        bool playOnAwake;
        float volume;  // values above 1 play at full volume
    };
    static const PlayerSpec kPlayers[20];

    static void describe(Describe<AudioHandler>& d);

private:
    void play(const PlayerSpec& p);
};

}  // namespace colossal
