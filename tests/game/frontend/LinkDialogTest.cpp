// The main menu's web links on a machine where no browser starts: the address is shown in a dialog
// for the player to copy; without network nothing happens, as before.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "frontend/LinkDialog.h"
#include "platform/app/EngineWiring.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace colossal::test {
namespace {

class NoBrowser : public DatedServices {
protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return false;
    }
};

TEST(LinkDialog, WithoutABrowserTheLinkShowsItsAddressUntilOk) {
    auto store = openPrefStore(":memory:");
    NoBrowser services;
    Engine engine(COLOSSAL_DATA_DIR);
    engine.prefs = store.get();
    engine.services = &services;
    installEngineSystems(engine);
    resetFrontendStatics();
    Log::setQuiet(true);
    prefs::set("MyDailyReward", services.today.dayOfYear);  // no reward waiting: the menu is up
    ASSERT_TRUE(engine.loadScene("Home"));
    engine.applyPendingSwitch();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    };
    auto click = [&](const std::string& path) {
        ASSERT_TRUE(engine.system<UiSystem>()->click(*engine.find(path), nullptr)) << path;
        frames(1);
    };
    frames(90);
    Object& dialog = *engine.find("/Menu/LinkDialog");
    const Text& address = *engine.find("/Menu/LinkDialog/Box/Field/Address")->getComponent<Text>();

    services.setNetworkReachable(false);
    click("/Menu/MainMenu/Links/Privacy/Button");
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_TRUE(services.opened.empty());

    services.setNetworkReachable(true);
    click("/Menu/MainMenu/Links/Privacy/Button");
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_EQ(address.text, "https://colossal-games.example.org/privacy");
    EXPECT_EQ(engine.system<UiSystem>()->controlAt({5, 5}), nullptr);  // the menu under it takes no press
    click("/Menu/LinkDialog/Box/Ok");
    EXPECT_FALSE(dialog.activeSelf());

    click("/Menu/MainMenu/Links/Rate/Button");
    EXPECT_TRUE(dialog.activeSelf());
    // a longer address is broken after a '/' to fit the field
    EXPECT_EQ(services.opened.back(), "https://store.example.org/apps/colossal-city-smash");
    EXPECT_EQ(address.text, "https://store.example.org/apps/\ncolossal-city-smash");
    Log::setQuiet(false);
}

}  // namespace
}  // namespace colossal::test
