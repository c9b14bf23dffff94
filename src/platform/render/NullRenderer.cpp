// The backend for headless runs: hands out ids and draws nothing.
#include "platform/render/RenderBackend.h"

namespace colossal {

namespace {

// Lets a program run its render code without a window or GPU. Uploaded meshes and primitives take
// their ids from one counter, while targets and pictures share a second, as the interface asks.
// Frame calls leave no trace, so statistics and timings stay zero, and reading pixels or saving a
// screenshot reports failure.
class NullRenderer final : public RenderBackend {
public:
    MeshId uploadMesh(const MeshData&) override { return meshes_++; }
    MeshId primitive(const std::string& name) override {
        for (size_t i = 0; i < primitiveNames().size(); ++i)
            if (primitiveNames()[i] == name) return primitiveId(i);
        // Unknown names take no id from the counter.
        return -1;
    }
    int createRenderTarget(int, int) override { return targets_++; }
    int createPicture(const std::vector<uint8_t>&, int, int) override { return targets_++; }
    void beginFrame(int, int) override {}
    void drawPass(const FramePass&) override {}
    void drawUi(const std::vector<UiItem>&, float) override {}
    void endFrame() override {}
    bool readPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool saveScreenshot(const std::string&, std::string* err) override {
        if (err) *err = "nothing is rendered in a headless run";
        return false;
    }
    double lastGpuMs() const override { return 0; }
    void setMeasureGpu(bool) override {}
    void finish() override {}
    RenderStats lastStats() const override { return {}; }

private:
    // The first request takes an id and keeps it, so asking twice for one primitive gives the same
    // id; -1 marks a slot not asked for yet.
    MeshId primitiveId(size_t index) {
        if (primitiveIds_.size() <= index) primitiveIds_.resize(index + 1, -1);
        if (primitiveIds_[index] < 0) primitiveIds_[index] = meshes_++;
        return primitiveIds_[index];
    }
    MeshId meshes_ = 0;
    int targets_ = 0;
    std::vector<MeshId> primitiveIds_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace colossal
