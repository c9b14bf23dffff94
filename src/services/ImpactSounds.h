#pragma once
// The level's sounds of impact: one-shots placed in the world (quieter with distance from the
// gameplay camera), the ambient city bed, and the music ducking under big impacts. It sits beside
// the AudioHandler on the level's audio object and plays through the same audio output, so the
// sound switch silences it too.
#include <string>

#include "platform/core/Component.h"

namespace colossal {

class AudioSource;

class ImpactSounds : public Component {
public:
    static inline Ref<ImpactSounds> instance;

    std::string ambientClip;  // a looping bed (traffic, wind); empty: none
    float ambientVolume = 0.35f;
    float fullVolumeDistance = 25;  // metres from the camera heard at full volume
    float hearingDistance = 160;    // beyond this nothing is heard
    float duckedMusic = 0.3f;       // share of the music's volume left under the biggest impact
    float duckRecovery = 1.2f;      // seconds of real time to come back

    // A one-shot of `clip` at a world position, at `volume` before distance.
    void playAt(const std::string& clip, Vec3 where, float volume = 1);
    // The volume a sound at `where` has before its own (1 at the camera, 0 beyond hearing).
    float attenuation(Vec3 where) const;
    // Lowers the music by `amount` (0..1 of the way to duckedMusic); it comes back on real time.
    void duckMusic(float amount);
    float duck() const { return duck_; }
    bool hearing() const;  // false while the sound is switched off

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    static void describe(Describe<ImpactSounds>& d);

private:
    Ref<AudioSource> oneShots_, ambient_;
    float duck_ = 0;          // 0 none .. 1 fully ducked
    float musicVolume_ = -1;  // the music's own volume, taken at the first duck
};

}  // namespace colossal
