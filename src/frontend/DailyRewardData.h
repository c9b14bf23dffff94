#pragma once
// The marks of the daily-reward panel, a plain record in the scene:
//   "DayWiseData": { "receivedIcon": ["/Canvas/Daily/Day1/Got", ...] }
// Mark i shows that reward step i of the current round has been claimed.
#include <vector>

#include "platform/core/Codec.h"

namespace colossal {

struct DailyRewardData {
    std::vector<Ref<Object>> receivedIcon;
};

template <>
struct Codec<DailyRewardData> {
    static Json toJson(const DailyRewardData& d) {
        return {{"receivedIcon", Codec<std::vector<Ref<Object>>>::toJson(d.receivedIcon)}};
    }
    static void fromJson(const Json& j, DailyRewardData& d, ValueContext* ctx) {
        if (!j.is_object()) throw DataError("expected { \"receivedIcon\": [...] }");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "receivedIcon") throw DataError("unknown field " + it.key());
        DailyRewardData out;
        if (j.contains("receivedIcon")) {
            try {
                Codec<std::vector<Ref<Object>>>::fromJson(j["receivedIcon"], out.receivedIcon, ctx);
            } catch (const DataError& e) {
                throw DataError(std::string("receivedIcon") + e.what());
            }
        }
        d = std::move(out);
    }
};

}  // namespace colossal
