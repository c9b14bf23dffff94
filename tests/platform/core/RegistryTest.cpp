/*
 * Registers small component types and checks that what they declare reaches the right members, and
 * that a name or a type can be taken only once. Each type lists its fields and operations in a
 * static describe function; Registry::add turns that into a TypeInfo, whose entries the tests then
 * set and call on an ordinary object using Json values. Nothing here removes a registration, so
 * each test uses names of its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace colossal::test {
namespace {

// Fields named after their members, one renamed, and operations written as member functions and as
// lambdas (with and without an argument).
class Declared : public Component {
public:
    int Score = 0;
    float speed = 1;
    std::string label_ = "x";
    std::vector<std::string> calls;
    void Reset() { Score = 0; }
    // The macros use the member's own name, while d.field gives label_ the outside name "label".
    // Fields keep the order of declaration, which the test relies on.
    static void describe(Describe<Declared>& d) {
        COLOSSAL_FIELDS(d, Score, speed);
        d.field("label", &Declared::label_);
        COLOSSAL_OPS(d, Reset);
        d.op("Bump", [](Declared& c) { c.Score += 1; }).op("Add", [](Declared& c, int n) { c.Score += n; });
    }
};

TEST(Registry, FieldsAndOperationsDeclaredOnceReachTheirMembers) {
    Registry::add<Declared>("RegistryTestDeclared");
    const TypeInfo* t = Registry::find("RegistryTestDeclared");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : t->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Score", "speed", "label"}));

    Declared c;
    t->findField("Score")->set(c, 4, nullptr);
    t->findField("label")->set(c, "y", nullptr);
    EXPECT_EQ(c.Score, 4);
    EXPECT_EQ(c.label_, "y");
    t->findOp("Bump")->call(c, nullptr);
    const Json three = 3;
    t->findOp("Add")->call(c, &three);
    // Score was set to 4, Bump added 1 and Add added 3, which makes 8.
    EXPECT_EQ(c.Score, 8);
    EXPECT_TRUE(t->findOp("Add")->takesArg);
    EXPECT_FALSE(t->findOp("Bump")->takesArg);
    // An operation that takes an argument refuses a call without one by throwing, rather than
    // assuming a default.
    EXPECT_THROW(t->findOp("Add")->call(c, nullptr), DataError);
    t->findOp("Reset")->call(c, nullptr);
    EXPECT_EQ(c.Score, 0);
}

// A name declared twice in one type, one case per kind of declaration.
template <int Case>
class Twice : public Component {
public:
    int a = 0, b = 0;
    static inline int s = 0;
    void Go() {}
    int get() const { return a; }
    // Each Case value makes a separate type with one kind of clash, so no case trips over the rule
    // against registering the same type twice.
    static void describe(Describe<Twice>& d) {
        // The second "a" points at a different member, so it is the declared name that clashes and
        // not the member.
        if constexpr (Case == 0) d.field("a", &Twice::a).field("a", &Twice::b);
        // Read-only fields share their names with writable ones.
        if constexpr (Case == 1) d.field("a", &Twice::a).readOnly("a", &Twice::get);
        if constexpr (Case == 2) d.op("Go", &Twice::Go).op("Go", [](Twice&) {});
        if constexpr (Case == 3) COLOSSAL_STATICS(d, s, s);
    }
};

// Returns the refusal's message, or "accepted" when add does not throw, so a missing refusal shows
// up as a plain text mismatch. It also checks that the failed add left nothing registered under
// the name.
template <int Case>
std::string refusal(const char* name) {
    try {
        Registry::add<Twice<Case>>(name);
    } catch (const std::logic_error& e) {
        EXPECT_EQ(Registry::find(name), nullptr) << "a refused type is not registered";
        return e.what();
    }
    return "accepted";
}

TEST(Registry, ANameDeclaredTwiceIsRefusedWithTheTypeAndTheName) {
    EXPECT_EQ(refusal<0>("RegistryTwice0"), "component type RegistryTwice0: field \"a\" is declared twice");
    EXPECT_EQ(refusal<1>("RegistryTwice1"), "component type RegistryTwice1: field \"a\" is declared twice");
    EXPECT_EQ(refusal<2>("RegistryTwice2"),
              "component type RegistryTwice2: operation \"Go\" is declared twice");
    EXPECT_EQ(refusal<3>("RegistryTwice3"), "component type RegistryTwice3: static \"s\" is declared twice");
}

class First : public Component {
public:
    static void describe(Describe<First>&) {}
};
class Second : public Component {
public:
    static void describe(Describe<Second>&) {}
};

TEST(Registry, ATypeNameOrATypeRegisteredTwiceIsRefused) {
    Registry::add<First>("RegistryTestTaken");
    EXPECT_THROW(Registry::add<Second>("RegistryTestTaken"), std::logic_error);
    // The name was already taken by First, and the refused add must not leave Second recorded as a
    // type either.
    EXPECT_FALSE(Registry::has<Second>());
    // The other direction: the name is free, but First already has one.
    EXPECT_THROW(Registry::add<First>("RegistryTestAgain"), std::logic_error);
    EXPECT_EQ(Registry::find("RegistryTestAgain"), nullptr);
    // Both refusals must leave the first registration as it was, under its first name.
    EXPECT_EQ(Registry::find("RegistryTestTaken"), &Registry::of<First>());
}

}  // namespace
}  // namespace colossal::test
