// Start-up cost of synthesising every clip of the sound bank.
#include <benchmark/benchmark.h>

#include "platform/audio/SoundBank.h"

namespace {

void BM_SynthesiseSoundBank(benchmark::State& state) {
    const std::string path = std::string(COLOSSAL_DATA_DIR) + "/sounds.json";
    for (auto _ : state) {
        colossal::SoundBank bank = colossal::SoundBank::fromFile(path);
        benchmark::DoNotOptimize(bank.find("music"));
    }
}
BENCHMARK(BM_SynthesiseSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
