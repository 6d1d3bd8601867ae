#pragma once
// What the benchmark programs share: the generated data set under
// BENCH_DATA_DIR (made on the first run) as the resource root, and a running
// scene with the root layer, a player and the scene holder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "data/GamePlayer.h"
#include "platform/FileUtils.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "scene/Scene.h"
#include "zel/net/msg/CGMsgs.h"

namespace benchworld {

// Generates the data set when the probe file is missing and makes it the
// resource root; false (and a line on stderr) when the generator fails.
inline bool UseGeneratedData(const char* probe = "StaticStation.js") {
    const std::string dir = BENCH_DATA_DIR;
    if (!std::filesystem::exists(dir + "/static_data/" + probe)) {
        std::filesystem::create_directories(dir);
        const std::string cmd = std::string("python3 ") + SOURCE_ROOT_DIR + "/tools/gen_static_data.py " + dir;
        if (std::system(cmd.c_str()) != 0) {
            std::fprintf(stderr, "bench: generator failed: %s\n", cmd.c_str());
            return false;
        }
    }
    std::filesystem::create_directories(dir + "/writable");
    engine::FileUtils::shared().setResourceRoot(dir);
    engine::FileUtils::shared().setWritablePath(dir + "/writable");
    MyDownLoader::SetShared(nullptr);
    return true;
}

// A running scene with the root layer and the scene holder (which makes the
// map, station and running views) for a new current player holding info.
inline GameSceneLayer* StartGame(CGPlayerInfoNotice* info) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::shared().runWithScene(scene);
    Main* main = Main::create();
    scene->addChild(main);
    GamePlayer* player = new GamePlayer();
    g_pGamePlayer = player;
    player->SetPlayerInfo(info);
    GameSceneLayer* layer = GameSceneLayer::create();
    main->addChild(layer);
    main->SetSceneLayer(layer);
    return layer;
}

}  // namespace benchworld
