#pragma once
// The bridge between data and code: every component type describes its fields, operations and
// statics once, by name. Scene files, bindings, delayed calls and the console all go through it.
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Codec.h"
#include "platform/core/ForEach.h"

namespace colossal {

class Component;

struct FieldInfo {
    std::string name;
    std::function<Json(const Component&)> get;
    std::function<void(Component&, const Json&, ValueContext*)> set;  // empty: read-only
    bool soundClip = false;  // holds a clip name, or a list of them, from the sound bank
    // A reference (an object, a component, a prefab, a list of them): true while it points nowhere.
    // Empty for plain values. The scene must set a reference unless it is declared optional.
    std::function<bool(const Component&)> unset;
    bool optional = false;
    // Where the member lives in a component (empty for computed values), so that code can name a field
    // by the member itself: see TypeInfo::fieldAt.
    std::function<const void*(const Component&)> address;
    bool required() const { return unset && !optional; }
};

struct OpInfo {
    std::string name;
    bool takesArg = false;
    std::function<void(Component&, const Json* arg)> call;  // throws DataError on a bad argument
};

struct StaticInfo {
    std::string name;
    std::function<Json()> get;
    std::function<void(const Json&)> set;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* (*baseFn)() = nullptr;  // resolved lazily: registration order across files is free
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;    // true for this type and types derived from it
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticInfo> statics;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;

    const FieldInfo* findField(const std::string& n) const;
    const OpInfo* findOp(const std::string& n) const;
    const StaticInfo* findStatic(const std::string& n) const;
    // The field of component `c` (of this type) whose member is at `member`; null when none is.
    const FieldInfo* fieldAt(const Component& c, const void* member) const;
    bool isA(const TypeInfo& other) const;
    const TypeInfo* base() const { return baseFn ? baseFn() : nullptr; }
};

class Registry {
public:
    static const TypeInfo* find(const std::string& name);
    static std::vector<const TypeInfo*> all();
    // Refuses (std::logic_error) a name or a type registered twice.
    template <class T>
    static void add(const char* name);
    template <class T>
    static bool has() {
        return slot<T>() != nullptr;
    }
    template <class T>
    static const TypeInfo& of();

private:
    static void insert(TypeInfo* info);
    template <class T>
    static TypeInfo*& slot() {
        static TypeInfo* info = nullptr;
        return info;
    }
};

namespace detail {
// The argument type of an operation written as a callable taking (T&, A).
template <class>
struct OpArgument;
template <class R, class L, class S, class A>
struct OpArgument<R (L::*)(S, A) const> {
    using type = std::decay_t<A>;
};
template <class R, class L, class S, class A>
struct OpArgument<R (L::*)(S, A)> {
    using type = std::decay_t<A>;
};
}  // namespace detail

// The sensible values of a number field (a count, a size, a duration), declared beside the field; data
// and the console outside it are refused with a message naming the range.
struct Range {
    double min, max;
};

std::string rangeText(Range r);  // "0..20000"
// Throws DataError when `j` is a number outside `r`, or a list (a vector, a min-max pair) holding one.
void checkRange(const Json& j, Range r);

namespace detail {
// Which field types are references to something the scene names, and when one points nowhere.
template <class F>
struct Reference {
    static constexpr bool is = false;
};
template <class T>
struct Reference<Ref<T>> {
    static constexpr bool is = true;
    static bool unset(const Ref<T>& r) { return r.empty(); }
};
template <>
struct Reference<Template> {
    static constexpr bool is = true;
    static bool unset(const Template& t) { return t.empty(); }
};
// A list is as long as the scene makes it (empty too); it is unset when one of its entries points nowhere.
template <class T>
struct Reference<std::vector<T>> {
    static constexpr bool is = Reference<T>::is;
    static bool unset(const std::vector<T>& v) {
        for (const T& e : v)
            if (Reference<T>::unset(e)) return true;
        return false;
    }
};

// The reference test and the member's address of a field of type F at `member`, for the holder H
// (a component or a part) reached through `of`.
template <class F, class H, class Of>
void describeMember(std::function<bool(const H&)>& unset, std::function<const void*(const H&)>& address,
                    Of of) {
    if constexpr (Reference<F>::is) unset = [of](const H& h) { return Reference<F>::unset(of(h)); };
    address = [of](const H& h) -> const void* { return &of(h); };
}

// A field's reading preceded by the check of its range.
template <class Setter>
Setter ranged(Setter set, Range r) {
    return [r, set = std::move(set)](auto& target, const Json& j, ValueContext* ctx) {
        checkRange(j, r);
        set(target, j, ctx);
    };
}
}  // namespace detail

// The fields and operations of a plain class that a component holds by value (a part of it, split
// out by concern). The part lists them once in its own `describe`; every component that holds the
// part registers them under the same names, as its own.
template <class P>
class DescribePart {
public:
    using Type = P;
    struct Field {
        const char* name;
        std::function<Json(const P&)> get;
        std::function<void(P&, const Json&, ValueContext*)> set;  // empty: read-only
        std::function<bool(const P&)> unset;                      // references only
        bool optional = false;
        std::function<const void*(const P&)> address;
    };
    struct Op {
        const char* name;
        std::function<void(P&)> call;
    };

    template <class F, class C>
    DescribePart& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, P>);
        fields_.push_back(
            {name, [member](const P& p) { return Codec<F>::toJson(p.*member); },
             [member](P& p, const Json& j, ValueContext* ctx) { Codec<F>::fromJson(j, p.*member, ctx); }});
        detail::describeMember<F>(fields_.back().unset, fields_.back().address,
                                  [member](const P& p) -> const F& { return p.*member; });
        return *this;
    }
    // A value computed by the part; the console can read it, data cannot set it.
    template <class F, class C>
    DescribePart& readOnly(const char* name, F (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, P>);
        using V = std::decay_t<F>;
        fields_.push_back({name, [getter](const P& p) { return Codec<V>::toJson((p.*getter)()); }, {}});
        return *this;
    }
    template <class C>
    DescribePart& op(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, P>);
        ops_.push_back({name, [fn](P& p) { (p.*fn)(); }});
        return *this;
    }

    // As Describe::range, for the part's fields declared above.
    DescribePart& range(Range r, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            Field* f = nullptr;
            for (Field& candidate : fields_)
                if (std::string_view(candidate.name) == n && candidate.set) f = &candidate;
            if (!f) throw std::logic_error(std::string("part: no settable field \"") + n + "\" declared");
            f->set = detail::ranged(std::move(f->set), r);
        }
        return *this;
    }

    // As Describe::optional, for the part's references declared above.
    DescribePart& optional(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            Field* f = nullptr;
            for (Field& candidate : fields_)
                if (std::string_view(candidate.name) == n && candidate.unset) f = &candidate;
            if (!f) throw std::logic_error(std::string("part: no reference \"") + n + "\" declared");
            f->optional = true;
        }
        return *this;
    }

    const std::vector<Field>& fields() const { return fields_; }
    const std::vector<Op>& ops() const { return ops_; }

private:
    std::vector<Field> fields_;
    std::vector<Op> ops_;
};

template <class T>
class Describe {
public:
    using Type = T;
    explicit Describe(TypeInfo& info) : info_(info) {}

    // Registers the fields and operations of the part `member`, in the part's order, as this
    // component's own.
    template <class P>
    Describe& part(P T::*member) {
        DescribePart<P> d;
        P::describe(d);
        for (const auto& f : d.fields()) {
            claim(info_.fields, f.name, "field");
            FieldInfo info{
                f.name,
                [member, get = f.get](const Component& c) { return get(static_cast<const T&>(c).*member); },
                {}};
            if (f.unset)
                info.unset = [member, unset = f.unset](const Component& c) {
                    return unset(static_cast<const T&>(c).*member);
                };
            info.optional = f.optional;
            if (f.address)
                info.address = [member, address = f.address](const Component& c) {
                    return address(static_cast<const T&>(c).*member);
                };
            if (f.set) {
                info.set = [member, set = f.set](Component& c, const Json& j, ValueContext* ctx) {
                    set(static_cast<T&>(c).*member, j, ctx);
                };
            }
            info_.fields.push_back(std::move(info));
        }
        for (const auto& o : d.ops()) op(o.name, [member, call = o.call](T& t) { call(t.*member); });
        return *this;
    }

    // Inherit the fields, operations and statics of a registered base type.
    template <class B>
    Describe& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.baseFn = [] { return &Registry::of<B>(); };
        return *this;
    }

    template <class F, class C>
    Describe& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        claim(info_.fields, name, "field");
        info_.fields.push_back(
            {name,
             [member](const Component& c) { return Codec<F>::toJson(static_cast<const T&>(c).*member); },
             [member](Component& c, const Json& j, ValueContext* ctx) {
                 Codec<F>::fromJson(j, static_cast<T&>(c).*member, ctx);
             }});
        detail::describeMember<F>(
            info_.fields.back().unset, info_.fields.back().address,
            [member](const Component& c) -> const F& { return static_cast<const T&>(c).*member; });
        return *this;
    }

    template <class F, class C>
    Describe& field(const char* name, F C::*member, Range range) {
        return field(name, member).range(range, {name});
    }

    // The sensible values of fields declared above (of this type or its parts): checked before the
    // field's own reading, so a refused value leaves the field as it was.
    Describe& range(Range r, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            FieldInfo& f = declared(n);
            f.set = detail::ranged(std::move(f.set), r);
        }
        return *this;
    }

    // References declared above (of this type or its parts) that the scene may leave empty: the load
    // does not report them, and the code that follows them skips them while they point nowhere. Every
    // other reference is required.
    Describe& optional(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            FieldInfo& f = declared(n);
            if (!f.unset)
                throw std::logic_error("component type " + info_.name + ": \"" + n + "\" is not a reference");
            f.optional = true;
        }
        return *this;
    }

    // Fields declared above that name sounds of the bank: the data check and the load look them up.
    Describe& soundClips(std::initializer_list<const char*> names) {
        for (const char* n : names) declared(n).soundClip = true;
        return *this;
    }

    // A value computed by the component; the console can read it, data cannot set it.
    template <class F>
    Describe& readOnly(const char* name, F (T::*getter)() const) {
        using V = std::decay_t<F>;
        claim(info_.fields, name, "field");
        info_.fields.push_back(
            {name,
             [getter](const Component& c) { return Codec<V>::toJson((static_cast<const T&>(c).*getter)()); },
             {}});
        return *this;
    }

    template <class F, class A>
    Describe& property(const char* name, F (T::*getter)() const, void (T::*setter)(A)) {
        using V = std::decay_t<F>;
        claim(info_.fields, name, "field");
        info_.fields.push_back(
            {name,
             [getter](const Component& c) { return Codec<V>::toJson((static_cast<const T&>(c).*getter)()); },
             [setter](Component& c, const Json& j, ValueContext* ctx) {
                 std::decay_t<A> v{};
                 Codec<std::decay_t<A>>::fromJson(j, v, ctx);
                 (static_cast<T&>(c).*setter)(v);
             }});
        return *this;
    }

    // An operation: a member function taking nothing or one argument, or any callable taking (T&) or
    // (T&, argument), so that table-driven types need no one-line wrapper per row.
    template <class C>
    Describe& op(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        return op(name, [fn](T& t) { (t.*fn)(); });
    }

    template <class C, class A>
    Describe& op(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        return op(name, [fn](T& t, std::decay_t<A> v) { (t.*fn)(v); });
    }

    template <class Fn>
    requires(!std::is_member_function_pointer_v<Fn>) Describe& op(const char* name, Fn fn) {
        claim(info_.ops, name, "operation");
        if constexpr (std::is_invocable_v<Fn&, T&>) {
            info_.ops.push_back({name, false, [fn](Component& c, const Json*) { fn(static_cast<T&>(c)); }});
        } else {
            using A = typename detail::OpArgument<decltype(&Fn::operator())>::type;
            info_.ops.push_back({name, true, [fn, name](Component& c, const Json* arg) {
                                     if (!arg)
                                         throw DataError(std::string("operation ") + name +
                                                         " needs an argument");
                                     A v{};
                                     Codec<A>::fromJson(*arg, v, nullptr);
                                     fn(static_cast<T&>(c), v);
                                 }});
        }
        return *this;
    }

    template <class F>
    Describe& staticField(const char* name, F* ptr) {
        claim(info_.statics, name, "static");
        info_.statics.push_back({name, [ptr] { return Codec<F>::toJson(*ptr); },
                                 [ptr](const Json& j) { Codec<F>::fromJson(j, *ptr, nullptr); }});
        return *this;
    }

private:
    FieldInfo& declared(const char* name) {
        for (FieldInfo& f : info_.fields)
            if (f.name == name && f.set) return f;
        throw std::logic_error("component type " + info_.name + ": no settable field \"" + name +
                               "\" declared");
    }

    // A name declared twice would leave one of the two unreachable: refused when the type registers.
    template <class Info>
    void claim(const std::vector<Info>& list, const char* name, const char* what) {
        for (const Info& i : list)
            if (i.name == name)
                throw std::logic_error("component type " + info_.name + ": " + what + " \"" + name +
                                       "\" is declared twice");
    }

    TypeInfo& info_;
};

template <class T>
void Registry::add(const char* name) {
    static TypeInfo info;
    if (slot<T>()) throw std::logic_error(std::string("component type ") + name + " is registered twice");
    if (find(name)) throw std::logic_error(std::string("two component types are registered as ") + name);
    info.name = name;
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    Describe<T> d(info);
    T::describe(d);
    slot<T>() = &info;
    insert(&info);
}

template <class T>
const TypeInfo& Registry::of() {
    TypeInfo* info = slot<T>();
    if (!info) throw std::logic_error("component type used before it was registered");
    return *info;
}

}  // namespace colossal

// Fields and operations whose registered name is the member's own name, declared once:
//     COLOSSAL_FIELDS(d, Score, AttackingHit, BuildingExplosionEffect);
//     COLOSSAL_OPS(d, BuildingRotation, OFFRotation);
// A name that differs from the member keeps the explicit d.field("name", &T::member) form.
#define COLOSSAL_FIELD_ONE(d, m) .field(#m, &std::remove_reference_t<decltype(d)>::Type::m)
#define COLOSSAL_OP_ONE(d, m) .op(#m, &std::remove_reference_t<decltype(d)>::Type::m)
#define COLOSSAL_STATIC_ONE(d, m) .staticField(#m, &std::remove_reference_t<decltype(d)>::Type::m)
#define COLOSSAL_FIELDS(d, ...) d COLOSSAL_FOR_EACH(COLOSSAL_FIELD_ONE, d, __VA_ARGS__)
// A number field with its sensible range: COLOSSAL_FIELD_IN(d, maxParticles, 0, 20000);
#define COLOSSAL_FIELD_IN(d, m, lo, hi) \
    d.field(#m, &std::remove_reference_t<decltype(d)>::Type::m, ::colossal::Range{lo, hi})
// The range of fields declared before: COLOSSAL_RANGE(d, 0, 1000, radius, height);
#define COLOSSAL_NAME_ONE(_, m) #m,
#define COLOSSAL_RANGE(d, lo, hi, ...) \
    d.range(::colossal::Range{lo, hi}, {COLOSSAL_FOR_EACH(COLOSSAL_NAME_ONE, _, __VA_ARGS__)})
// References declared before that the scene may leave empty (every other reference is required and
// checked when the scene loads): COLOSSAL_OPTIONAL(d, camera, target);
#define COLOSSAL_OPTIONAL(d, ...) d.optional({COLOSSAL_FOR_EACH(COLOSSAL_NAME_ONE, _, __VA_ARGS__)})
// Fields declared before that hold sound names: COLOSSAL_SOUND_CLIPS(d, stepClip, chompClip);
#define COLOSSAL_SOUND_CLIPS(d, ...) d.soundClips({COLOSSAL_FOR_EACH(COLOSSAL_NAME_ONE, _, __VA_ARGS__)})
#define COLOSSAL_OPS(d, ...) d COLOSSAL_FOR_EACH(COLOSSAL_OP_ONE, d, __VA_ARGS__)
#define COLOSSAL_STATICS(d, ...) d COLOSSAL_FOR_EACH(COLOSSAL_STATIC_ONE, d, __VA_ARGS__)

// Registers component types under their class names: COLOSSAL_COMPONENTS(Building, Cars, Tree);
#define COLOSSAL_COMPONENT_ONE(_, T) ::colossal::Registry::add<T>(#T);
#define COLOSSAL_COMPONENTS(...) COLOSSAL_FOR_EACH(COLOSSAL_COMPONENT_ONE, _, __VA_ARGS__) static_assert(true)
