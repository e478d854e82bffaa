#pragma once

#include "engine/ui/UiTestScene.h"
#include "support/TempDataDir.h"

#include "kit/BusMessages.h"
#include "kit/MessageBus.h"
#include "run/GameFlow.h"
#include "views/UIManager.h"
#include "views/ViewPrefabs.h"

#include "engine/core/Time.h"
#include "engine/platform/SocialSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {

/// A headless host with the view templates, a fresh store and a log of pause and resume messages.
class ViewTestBase : public testing::Test {
protected:
    void SetUp() override {
        RegisterViewPrefabs();
        // The views' buttons and the HUD ask the run's flow; these tests have no hero and no arena.
        arena::GameFlow::Instance().Install(nullptr);
        engine::SocialSdk::Reset();
        MessageBus::Instance().Subscribe<GamePause>(
            this, [this](const GamePause&, const std::string&) { events.push_back("pause"); });
        MessageBus::Instance().Subscribe<GameResume>(
            this, [this](const GameResume&, const std::string&) { events.push_back("resume"); });
    }
    void TearDown() override {
        MessageBus::Instance().Unsubscribe<GamePause>(this);
        MessageBus::Instance().Unsubscribe<GameResume>(this);
    }

    /// Runs frames until `seconds` of game time have passed.
    void Run(float seconds) {
        // The small allowance keeps rounding in the summed frame times from costing one more
        // frame.
        const double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
        while (engine::Time::TimeSinceStart() < end) {
            ui.host.Step(1);
        }
    }
    template <typename T> T& Opened(const std::string& id) {
        T* view = manager.GetOpenedWindowComponent<T>(id);
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }

    // Declared before the scene, so the data folder is set when the host is built and the static
    // reset runs after the host is gone.
    testsupport::TempDataDir data;
    testsupport::UiTestScene ui;
    UIManager& manager = UIManager::Instance();
    std::vector<std::string> events;
};

} // namespace game
