/*
 * Keeps the program-wide table of component types by name and answers lookups in it and in the
 * types themselves. Field, operation and static searches begin with a type's own list and climb
 * through base(), so a derived entry hides a base entry of the same name. Range checks on incoming
 * data live here too and report failure by throwing DataError.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <map>

#include "platform/core/Component.h"

namespace colossal {
namespace {
std::map<std::string, TypeInfo*>& types() {
    // Created on first use, so types can register during static initialization in whatever order
    // the files run.
    static std::map<std::string, TypeInfo*> t;
    return t;
}
}  // namespace

const FieldInfo* TypeInfo::findField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

const StaticInfo* TypeInfo::findStatic(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& s : t->statics)
            if (s.name == n) return &s;
    return nullptr;
}

const FieldInfo* TypeInfo::fieldAt(const Component& c, const void* member) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (auto& f : t->fields)
            if (f.address && f.address(c) == member) return &f;
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

std::string rangeText(Range r) {
    auto text = [](double v) {
        char buf[32];
        // %g keeps six significant digits: 20000 prints as "20000", but 1000000 as "1e+06".
        std::snprintf(buf, sizeof buf, "%g", v);
        return std::string(buf);
    };
    return text(r.min) + ".." + text(r.max);
}

void checkRange(const Json& j, Range r) {
    auto check = [r](const Json& v) {
        if (!v.is_number()) return;  // the field's own reading refuses what is not a number
        const double x = v.get<double>();
        // Written as a negated "inside" test so that NaN is refused as well.
        if (!(x >= r.min && x <= r.max)) throw DataError(v.dump() + " is outside " + rangeText(r));
    };
    check(j);
    // Looks one level deep; lists inside the list are not checked.
    if (j.is_array())
        for (const Json& v : j) check(v);
}

const TypeInfo* Registry::find(const std::string& name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::all() {
    std::vector<const TypeInfo*> out;
    for (auto& [_, t] : types()) out.push_back(t);
    return out;
}

// Stores the pointer, not a copy, so the TypeInfo must live as long as the table; Registry::add
// passes a static one.
void Registry::insert(TypeInfo* info) { types()[info->name] = info; }

}  // namespace colossal
