/*
 * Registers one hook that builds a null backend and gives the engine a RenderSystem over it, and
 * another that tears this down. Both closures share one record, which lives as long as either
 * closure does.
 */
#include "platform/render/HeadlessRender.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/AppHooks.h"

namespace colossal {

void installHeadlessRendererHooks(AppHooks& hooks) {
    struct Attached {
        std::unique_ptr<RenderBackend> backend;
        RenderSystem* system = nullptr;  // owned by the engine
    };
    auto attached = std::make_shared<Attached>();
    hooks.onWindow.emplace_back([attached](AppContext& ctx) {
        attached->backend = makeNullRenderer();
        auto system = std::make_unique<RenderSystem>(*attached->backend);
        attached->system = system.get();
        ctx.engine.addSystem(std::move(system));
    });
    hooks.onClose.emplace_back([attached](AppContext&) {
        // The system was built on this backend, so it detaches before the backend is destroyed.
        if (attached->system) attached->system->detach();
        attached->system = nullptr;
        attached->backend.reset();
    });
}

}  // namespace colossal
