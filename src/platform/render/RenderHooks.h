#pragma once
// The renderer's part of the app: what a window run adds to the app's hooks.
namespace colossal {

struct AppHooks;

// On a window: a GL ES backend and the RenderSystem, the console overlay, F12 screenshots, the render
// time and the quality presets; all removed again when the window closes. The hooks must outlive the
// run.
void installRendererHooks(AppHooks& hooks);

}  // namespace colossal
