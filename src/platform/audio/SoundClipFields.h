#pragma once
// The sound names that components hold in fields declared as sound clips (Describe::soundClips): the
// data check refuses a name the sound bank lacks, and a scene's load warns once about each.
#include <functional>
#include <string>

namespace colossal {

class Component;
class Object;
struct FieldInfo;

using SoundClipVisit = std::function<void(const Component&, const FieldInfo&, const std::string& clip)>;

// Every non-empty clip name under `root` (the object and everything below it), lists included.
void forEachSoundClip(const Object& root, const SoundClipVisit& visit);

// "/A/B: CreatureFx.stepClip: no sound "x" in sounds.json"
std::string unknownClipText(const Component& c, const FieldInfo& f, const std::string& clip);

}  // namespace colossal
