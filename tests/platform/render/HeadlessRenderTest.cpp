// A headless run collects its frames as a window run does, over a backend that draws nothing, and
// stops drawing when the run closes.
#include <gtest/gtest.h>

#include "platform/console/Console.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRender.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/AppHooks.h"

namespace colossal {
namespace {

TEST(HeadlessRender, TheFrameIsCollectedWithoutAWindowUntilTheRunCloses) {
    Engine engine;  // headless: nothing is shown
    Console console(engine, [](const std::string&) {});
    const std::string title = "Test", id = "test";
    AppContext ctx{engine, nullptr, console, title, id};
    AppHooks hooks;
    installHeadlessRendererHooks(hooks);
    for (auto& h : hooks.onWindow) h(ctx);
    RenderSystem* rs = engine.system<RenderSystem>();
    ASSERT_NE(rs, nullptr);

    auto scene = std::make_unique<Scene>("T");
    scene->createObject("Camera")->addComponent<Camera>();
    Object* box = scene->createObject("Box");
    box->transform().setLocalPosition({0, 0, 10});
    box->addComponent<MeshRenderer>()->setMesh("box");
    engine.openScene(std::move(scene));
    engine.frame(1.0 / 60);
    EXPECT_FALSE(engine.rendering);
    EXPECT_EQ(rs->lastPass().items.size(), 1u) << "the box in front of the camera is collected";

    for (auto& h : hooks.onClose) h(ctx);
    EXPECT_EQ(rs->backend(), nullptr);
    engine.frame(1.0 / 60);  // the engine outlives the backend and draws nothing more
}

}  // namespace
}  // namespace colossal
