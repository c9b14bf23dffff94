// libFuzzer entry: every input is a scene or prefab file for the loader (see LoaderExercise.h). The
// build holds only the object model and the scene library, so a probe component stands in for the
// game's: one field of every kind of value a scene sets.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "LoaderExercise.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace colossal {

class FuzzProbe : public Component {
public:
    bool flag = false;
    int count = 0;
    unsigned mask = 0;
    float speed = 0;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Quat turn;
    Color tint;
    Template spawn;
    Ref<Object> target;
    Ref<Transform> anchor;
    Ref<FuzzProbe> peer;
    std::vector<Ref<Object>> list;
    std::vector<float> values;
    Json extra;
    void Ping() {}
    void Say(std::string) {}
    static void describe(Describe<FuzzProbe>& d) {
        d.field("flag", &FuzzProbe::flag)
            .field("count", &FuzzProbe::count)
            .field("mask", &FuzzProbe::mask)
            .field("speed", &FuzzProbe::speed)
            .field("label", &FuzzProbe::label)
            .field("size", &FuzzProbe::size)
            .field("offset", &FuzzProbe::offset)
            .field("turn", &FuzzProbe::turn)
            .field("tint", &FuzzProbe::tint)
            .field("spawn", &FuzzProbe::spawn)
            .field("target", &FuzzProbe::target)
            .field("anchor", &FuzzProbe::anchor)
            .field("peer", &FuzzProbe::peer)
            .field("list", &FuzzProbe::list)
            .field("values", &FuzzProbe::values)
            .field("extra", &FuzzProbe::extra)
            .op("Ping", &FuzzProbe::Ping)
            .op("Say", &FuzzProbe::Say);
    }
};

}  // namespace colossal

namespace {

std::unique_ptr<colossal::LoaderExercise> exercise;

const char* kProbePrefab = R"({"name": "Probe", "components": [{"type": "FuzzProbe", "target": "./Child",
  "peer": ".", "spawn": "prefabs/probe.json", "count": 3}], "children": [{"name": "Child"}]})";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    colossal::Registry::add<colossal::FuzzProbe>("FuzzProbe");
    colossal::Log::setQuiet(true);
    exercise = std::make_unique<colossal::LoaderExercise>("", kProbePrefab);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    exercise->run(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
