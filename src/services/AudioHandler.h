#pragma once
// The level's sound player: one player per sound on its own object, made at creation in a fixed
// order, with the background music started at once. Playing a sound again restarts it.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class AudioSource;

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

    void PlayRaorSound();
    void PlayHelp();
    void PlayFemaleSound();
    void PlayGasCylinderSound();
    void playHousesounds();
    void PlayCarsounds();
    void PlayPolesound();
    void playMetalFenceSound();
    void PlayTreesound();
    void playBrickWallCollisionSound();
    void playHornClickSound();
    void playFailSound();
    void playCompleteSound();
    void playMailBoxSound();
    void playStreetLightsSound();
    void playBarrelClipSound();
    void playwoodenclipSound();
    void playLoadingSound();
    void playMusic(int animation);  // -2 stops the music, -1 plays it from the start
    void playButtonClickSound();    // plays nothing, as shipped

    // One row per player, in the order they are made.
    struct PlayerSpec {
        const char* clipField;
        const char* playerField;
        std::string AudioHandler::*clip;
        Ref<AudioSource> AudioHandler::*player;
        bool loop;
        bool playOnAwake;
        float volume;  // values above 1 play at full volume
    };
    static const PlayerSpec kPlayers[20];

    static void describe(Describe<AudioHandler>& d);

private:
    void play(const Ref<AudioSource>& player, const char* field);
};

}  // namespace colossal
