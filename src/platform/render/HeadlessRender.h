#pragma once
// The renderer's part of a headless run: each frame is collected as a window run collects it (the
// camera, what it sees, shadows, glows, particles, the minimap and the UI) through a backend that
// draws nothing, so scripts and tests exercise the same path.
namespace colossal {

struct AppHooks;

// Adds a RenderSystem over the null backend once the engine is ready, and detaches it at the end.
// The hooks must outlive the run.
void installHeadlessRendererHooks(AppHooks& hooks);

}  // namespace colossal
