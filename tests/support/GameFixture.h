// A fresh game for each test: headless services, the real scene, a frame loop.
#pragma once

#include "platform/Animator.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"
#include "shell/GameScene.h"
#include "shell/MyGameManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace Rillway::Testing {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(LocalDate today = {2026, 12, 23}) : services(today) {}

    // Loads the real scene; `startUp` runs the first frame, which starts the game.
    void LoadGame(bool startUp = true)
    {
        scene = std::make_unique<Scene>();
        root = GameScene::Load(*scene);
        loop = std::make_unique<FrameLoop>(*scene);
        if (startUp)
            loop->Step(0);
    }

    MyGameManager& Game() { return *MyGameManager::Instance(); }
    GameObject* Panel(const std::string& name) { return root->Find(name); }
    bool RootParameter(const std::string& name) { return root->GetComponent<Animator>()->GetBool(name); }

    HeadlessServices services;
    GameContext game;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<FrameLoop> loop;
    GameObject* root = nullptr;
};

} // namespace Rillway::Testing
