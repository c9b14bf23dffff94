/*
 * Walks an object tree depth first and reports the required fields still unset, an object's own
 * before those of its children.
 */
#include "platform/core/RequiredRefs.h"

#include "platform/core/Component.h"

namespace colossal {
namespace {

void collect(const Object& o, const std::string& file, std::vector<std::string>& out) {
    // The walk up base() also reaches inherited fields; the line names the component's own type,
    // whichever type declares the field.
    for (const auto& c : o.components())
        for (const TypeInfo* t = &c->type(); t; t = t->base())
            for (const FieldInfo& f : t->fields)
                if (f.required() && f.unset(*c))
                    out.push_back(file + ": " + o.path() + ": " + c->type().name + "." + f.name +
                                  ": a required reference is not set");
    for (const auto& child : o.children()) collect(*child, file, out);
}

}  // namespace

std::vector<std::string> unsetReferences(const Object& root, const std::string& file) {
    std::vector<std::string> out;
    collect(root, file, out);
    return out;
}

}  // namespace colossal
