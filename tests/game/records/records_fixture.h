#pragma once
// A working folder with an application root "root/" and a resource folder
// inside it, and the records' globals reset around each test.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/base/wheel_config.h"
#include "game/records/paths.h"
#include "game/session/play_records.h"
#include "game/records/ranking_file.h"
#include "game/records/save_block.h"
#include "game/records/settings_file.h"
#include "tests/game/working_folder.h"

class RecordsTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path("root"));
        setAppRootFolder(folder.path("root"));
        setResourceFolders({folder.dir().str() + "/"});
        gameSettings = GameSettings{};
        saveBlock() = SaveBlock{};
        rankingTables() = RankingTables{};
        rankingCopyName(playRecords.playerName, "NO NAME");
        // The settings' line table outlives a test and a file that can't be
        // read leaves it as it was: it starts empty, as in a new run.
        folder.dir().write("empty.txt", "");
        SDL2_wheel_ConfigLoad(folder.path("empty.txt").c_str());
        std::filesystem::remove(folder.path("empty.txt"));
    }
    void TearDown() override {
        setAppRootFolder("");
        setResourceFolders({});
        rankingTables() = RankingTables{};
    }
    std::string root(const std::string& name) const { return folder.path("root/" + name); }

    WorkingFolder folder;
};
