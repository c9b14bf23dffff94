/*
 * Walks the components under an object and hands the sound names in their clip fields to a
 * visitor, with a helper that words the message for an unknown name.
 */
#include "platform/audio/SoundClipFields.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace colossal {

void forEachSoundClip(const Object& root, const SoundClipVisit& visit) {
    std::vector<Component*> components;
    root.getComponentsInChildren(components);
    // Fields are listed per type, so the walk follows the base types too.
    for (const Component* c : components)
        for (const TypeInfo* t = &c->type(); t; t = t->base())
            for (const FieldInfo& f : t->fields) {
                if (!f.soundClip) continue;
                const Json v = f.get(*c);
                auto one = [&](const Json& name) {
                    if (name.is_string() && !name.get_ref<const std::string&>().empty())
                        visit(*c, f, name.get<std::string>());
                };
                // A lone string is visited here; an array fails the string test and has its
                // elements tried below.
                one(v);
                if (v.is_array())
                    for (const Json& name : v) one(name);
            }
}

std::string unknownClipText(const Component& c, const FieldInfo& f, const std::string& clip) {
    return c.object().path() + ": " + c.type().name + "." + f.name + ": no sound \"" + clip +
           "\" in sounds.json";
}

}  // namespace colossal
