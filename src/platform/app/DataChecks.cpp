#include "platform/app/DataChecks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundClipFields.h"
#include "platform/core/SceneLibrary.h"
#include "platform/render/Png.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Image.h"

namespace colossal {
namespace {

constexpr const char* kSoundsFile = "sounds.json";

// The sound names of the recipes; an unreadable recipe file is reported on its own.
std::set<std::string> soundNames(SceneLibrary& library) {
    try {
        std::vector<std::string> names = soundRecipeNames(library.document(kSoundsFile), kSoundsFile);
        return {names.begin(), names.end()};
    } catch (const std::exception&) {
        return {};
    }
}

void checkClipsAndSprites(const Object& root, const std::string& file, SceneLibrary& library) {
    std::optional<std::set<std::string>> sounds;  // read at the first clip name
    forEachSoundClip(root, [&](const Component& c, const FieldInfo& f, const std::string& clip) {
        if (!sounds) sounds = soundNames(library);
        if (!sounds->empty() && !sounds->count(clip))
            throw DataError(file + ": " + unknownClipText(c, f, clip));
    });
    std::vector<Image*> images;
    root.getComponentsInChildren(images);
    const std::vector<std::string>& sprites = builtinSpriteNames();
    for (const Image* i : images) {
        if (!i->sprite.empty() && std::find(sprites.begin(), sprites.end(), i->sprite) == sprites.end())
            throw DataError(file + ": " + i->object().path() + ": Image.sprite: no sprite \"" + i->sprite +
                            "\"");
        // A picture that does not read would leave its element blank, with one warning at run time.
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        std::string err;
        if (!i->picture.empty() && !readPicture(library.resolve(i->picture), rgba, w, h, &err))
            throw DataError(file + ": " + i->object().path() + ": Image.picture: \"" + i->picture +
                            "\": " + err);
    }
}

}  // namespace

void registerEngineDataChecks() {
    // A controller is checked with the clips file it names, so that a missing clips file or clip is
    // found here and not by an animator that stays idle.
    SceneLibrary::addChecker("animator", [](const Json&, const std::string& file, SceneLibrary& library) {
        AnimatorController::load(library, file);
    });
    SceneLibrary::addChecker("clips", [](const Json& doc, const std::string& file, SceneLibrary&) {
        ClipSet::fromJson(doc, file);
    });
    SceneLibrary::addChecker("sounds", [](const Json& doc, const std::string& file, SceneLibrary&) {
        try {
            validateSoundRecipes(doc, file);
        } catch (const std::runtime_error& e) {
            throw DataError(e.what());
        }
    });
    SceneLibrary::requireFile(kSoundsFile);
    SceneLibrary::addObjectCheck(checkClipsAndSprites);
    SceneLibrary::addExtraCheck([] {
        for (bool bold : {false, true}) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(textFontFile(bold), ec))
                throw DataError(std::string(textFontFile(bold)) +
                                ": the text font is missing (fonts-dejavu-core)");
        }
    });
}

}  // namespace colossal
