// The one rule resource files are read under: a missing one is its loader's
// to say, as before; one that is there but can't be opened or read stops the
// game with one line naming it and why, whichever loader meets it, and the
// start's folder check refuses it. Unreadable is made for another user: the
// tests run as root, whom permission bits don't stop.
#include "game/base/resource_fault.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/psb_object.h"
#include "game/app/resource_folder.h"
#include "game/pool/psb_cache.h"
#include "game/records/paths.h"
#include "game/records/settings_file.h"
#include "game/stages/stage_field.h"
#include "game/system/sound_requests.h"
#include "tests/game/working_folder.h"
#include "tests/support/as_nobody.h"
#include "tests/support/time_limit.h"
#include "tools/psbwriter/psb_writer.h"

namespace {

namespace fs = std::filesystem;

class ResourceRuleTest : public testing::Test {
protected:
    void SetUp() override {
        // Nobody writes "Log.txt" here too.
        fs::permissions(working.dir().str(), fs::perms::all);
        setResourceFolders({working.dir().str() + "/"});
        // The player's files here too, where nobody can look for them.
        setAppRootFolder(working.dir().str());
    }
    void TearDown() override {
        for (auto& [key, document] : psbCache()) delete document;
        psbCache().clear();
        setResourceFolders({});
        setAppRootFolder("");
    }
    std::string path(const std::string& name) const { return working.path(name); }

    WorkingFolder working;
};

std::string documentBytes() {
    const auto bytes = psbwriter::writePsb(psbwriter::Object{{"v", 1}});
    return {bytes.begin(), bytes.end()};
}

TEST_F(ResourceRuleTest, AMissingFileIsTheCallersToSayAndAFileThereIsRead) {
    std::string bytes = "old";
    EXPECT_FALSE(resourceFileThere(path("gone.png")));
    EXPECT_FALSE(readResourceFile(path("gone.png"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(working.logLines().empty());
    working.dir().write("here.txt", "A=5\n");
    EXPECT_TRUE(resourceFileThere(path("here.txt")));
    EXPECT_TRUE(readResourceFile(path("here.txt"), bytes));
    EXPECT_EQ(bytes, "A=5\n");
    EXPECT_EQ(resourceTextGetInt(path("here.txt"), "A", 0), 5);
    // A missing text gives the default and is logged by the text reader, as before.
    EXPECT_EQ(resourceTextGetInt(path("none.txt"), "A", 7), 7);
    EXPECT_EQ(working.logLines(),
              (std::vector<std::string>{"SDL2_wheel_FileGetSize Not Find File = " + path("none.txt"),
                                        "file:" + path("none.txt") + " param:A config read error"}));
}

TEST(ResourceFaultLineTest, SaysWhyOrHowToMakeTheFolderAgain) {
    EXPECT_EQ(resourceFileFaultLine("/r/graphic/a.png", EACCES),
              "The resource file /r/graphic/a.png can't be read (Permission denied).");
    EXPECT_EQ(resourceFileFaultLine("/r/motion/b.psb", EIO),
              "The resource file /r/motion/b.psb can't be read (Input/output error).");
    EXPECT_EQ(resourceFileFaultLine("/r/motion/b.psb", 0),
              std::string("The resource file /r/motion/b.psb can't be read whole. ") + kResourceFolderHowToBuild);
}

// A loader of a resource file, to be stopped by it.
struct Loader {
    const char* what;
    const char* name;
    const char* pattern;  // the name as a regular expression
    void (*load)();
};

const Loader kVolumeText{"the master volume text", "resource/sound_duz3/master_volume.txt",
                         "resource/sound_duz3/master_volume\\.txt", [] { SDL2_wheel_SoundInit(); }};
const Loader kCueText{"a cue text", "resource/sound/voice/opning_config.txt",
                      "resource/sound/voice/opning_config\\.txt", [] {
                          resourceTextGetInt(makeResourcePath("resource/sound/voice/opning_config.txt"),
                                             "VO_OP_001_00", 0);
                      }};

// A volume or cue text cut to nothing would give every value its default
// (the volume text: the whole game mute): it stops the game as a file cut
// short does, with how to build the folder again.
TEST_F(ResourceRuleTest, ATextCutToNothingStopsTheGameAsAFileCutShort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Loader& text : {kVolumeText, kCueText}) {
        SCOPED_TRACE(text.what);
        working.dir().write(text.name, "");
        EXPECT_EXIT(text.load(), testing::ExitedWithCode(1),
                    std::string("^The resource file /.*/") + text.pattern +
                        " can't be read whole\\. Build it with: cmake --build <build folder> --target "
                        "halvir_content \\(scripts/run does this\\)\\.\n$");
        fs::remove(path(text.name));
    }
}

// Each loader of a resource file, on a file a folder stands in the place of
// (as root) and on one its owner alone may read (as nobody): the game stops
// with the file's line, never plays on without it. (The child runs the test
// again in a folder of its own; the program's tests see the line in the log.)
TEST_F(ResourceRuleTest, AFileThereButUnreadableStopsEveryLoaderWithItsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Loader loaders[] = {
        {"a motion document", "resource/motion/menuframe.psb", "resource/motion/menuframe\\.psb",
         [] { SDL2_wheel_PsbLoad("resource/motion/menuframe.psb"); }},
        kVolumeText,
        kCueText,
        {"a stage image", "resource/graphic/bgst1_0.png", "resource/graphic/bgst1_0\\.png",
         [] { stageInitReadThreadTable[1](0); }},
        {"the default settings", "resource/data/config.txt", "resource/data/config\\.txt", [] { configEnsureFile(); }},
        {"an attract replay's probe", "resource/data/attract_00.dat", "resource/data/attract_00\\.dat",
         [] { resourceFileThere(makeResourcePath("resource/data/attract_00.dat")); }},
    };
    for (const Loader& loader : loaders) {
        SCOPED_TRACE(loader.what);
        fs::create_directories(path(loader.name));
        const std::string line = std::string("^The resource file /.*/") + loader.pattern + " can't be read \\(";
        EXPECT_EXIT(loader.load(), testing::ExitedWithCode(1), line + "Is a directory\\)\\.\n$");
        fs::remove(path(loader.name));
        if (geteuid() != 0) continue;
        working.dir().write(loader.name, documentBytes());
        fs::permissions(path(loader.name), fs::perms::owner_read);
        EXPECT_EXIT(
            {
                becomeNobody();
                loader.load();
            },
            testing::ExitedWithCode(1), line + "Permission denied\\)\\.\n$");
    }
}

// A stop that kept no errno (the engine's reader of a font or sound bank)
// looks at the file for why: one there that can't be opened says its
// reason; one that opens, or is gone since the start's check, is not whole.
TEST_F(ResourceRuleTest, AStopWithoutAReasonLooksAtTheFileForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string notWhole =
        "^The resource file /.*/font/font16\\.psb\\.m can't be read whole\\. Build it with: cmake --build <build "
        "folder> --target halvir_content \\(scripts/run does this\\)\\.\n$";
    EXPECT_EXIT(resourceFileUnreadable(path("font/font16.psb.m")), testing::ExitedWithCode(1), notWhole);
    working.dir().write("font/font16.psb.m", "cut");
    EXPECT_EXIT(resourceFileUnreadable(path("font/font16.psb.m")), testing::ExitedWithCode(1), notWhole);
    if (geteuid() != 0) GTEST_SKIP() << "unreadable is made for another user, which only root can become";
    fs::permissions(path("font/font16.psb.m"), fs::perms::none);
    EXPECT_EXIT(
        {
            becomeNobody();
            resourceFileUnreadable(path("font/font16.psb.m"));
        },
        testing::ExitedWithCode(1),
        "^The resource file /.*/font/font16\\.psb\\.m can't be read \\(Permission denied\\)\\.\n$");
}

// At start: the folder or its list missing or not whole is said with how
// to build the folder; one there that can't be read is said with why alone,
// as building would not help.
TEST_F(ResourceRuleTest, TheStartSaysWhyItsFolderOrListCantBeReadAndWhenToBuild) {
    const std::string resource = path("resource");
    const std::string build = std::string(" ") + kResourceFolderHowToBuild;
    const std::string noList =
        "The resource folder " + resource + " has no list of its files (contents.txt): it was not made whole." + build;
    struct Case {
        const char* what;
        void (*make)(const TempDir& dir);
        std::string said;
        bool asNobody;
    };
    const Case cases[] = {
        {"no folder", [](const TempDir&) {}, "The resource folder " + resource + " is missing." + build, false},
        {"no list", [](const TempDir& d) { fs::create_directories(d / "resource"); }, noList, false},
        {"an empty list", [](const TempDir& d) { d.write("resource/contents.txt", ""); }, noList, false},
        {"a folder for its list", [](const TempDir& d) { fs::create_directories(d / "resource/contents.txt"); },
         "The resource file " + resource + "/contents.txt can't be read (Is a directory).", false},
        {"a pipe for its list",
         [](const TempDir& d) {
             fs::create_directories(d / "resource");
             ::mkfifo((d / "resource/contents.txt").c_str(), 0644);
         },
         "The resource file " + resource + "/contents.txt can't be read (Not a regular file).", false},
        {"a list nobody may read",
         [](const TempDir& d) {
             d.write("resource/contents.txt", "graphic/enemy_0.png\n");
             fs::permissions(d / "resource/contents.txt", fs::perms::owner_read);
         },
         "The resource file " + resource + "/contents.txt can't be read (Permission denied).", true},
        {"a folder nobody may read",
         [](const TempDir& d) {
             fs::create_directories(d / "resource");
             fs::permissions(d / "resource", fs::perms::owner_all);
         },
         "The resource folder " + resource + " can't be read (Permission denied).", true},
    };
    const auto check = [this] { return checkResourceFolder(working.dir().str()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(resource);
        c.make(working.dir());
        if (!c.asNobody) {
            EXPECT_EQ(answerWithin(kAtOnce, check), c.said);
        } else if (geteuid() == 0) {
            EXPECT_EQ(answerAsNobody(check), c.said);
        }
    }
}

// At start: a listed file there that can't be opened refuses the start with
// its line, and the count of any more; a folder in a listed file's place
// too; a missing one is still named with how to build the folder.
TEST_F(ResourceRuleTest, TheStartRefusesAListedFileThatCantBeOpened) {
    const std::string resource = path("resource");
    working.dir().write("resource/contents.txt", "graphic/enemy_0.png\nmotion/gameover.psb\nfont/font16.psb.m\n");
    working.dir().write("resource/graphic/enemy_0.png", "png");
    working.dir().write("resource/font/font16.psb.m", "font");
    fs::create_directories(resource + "/motion/gameover.psb");
    EXPECT_EQ(checkResourceFolder(working.dir().str()),
              "The resource file " + resource + "/motion/gameover.psb can't be read (Is a directory).");
    fs::remove(resource + "/motion/gameover.psb");
    EXPECT_NE(checkResourceFolder(working.dir().str()).find(" lacks 1 of its files (motion/gameover.psb). Build it"),
              std::string::npos);
    working.dir().write("resource/motion/gameover.psb", "psb");
    EXPECT_EQ(checkResourceFolder(working.dir().str()), "");
    if (geteuid() != 0) GTEST_SKIP() << "unreadable is made for another user, which only root can become";
    const auto check = [this] { return checkResourceFolder(working.dir().str()); };
    EXPECT_EQ(answerAsNobody(check), "");
    fs::permissions(resource + "/graphic/enemy_0.png", fs::perms::owner_read);
    EXPECT_EQ(answerAsNobody(check),
              "The resource file " + resource + "/graphic/enemy_0.png can't be read (Permission denied).");
    fs::permissions(resource + "/font/font16.psb.m", fs::perms::none);
    EXPECT_EQ(answerAsNobody(check), "The resource file " + resource +
                                         "/graphic/enemy_0.png can't be read (Permission denied). 1 more of its "
                                         "folder's files can't be read either.");
}

// A pipe in a listed file's place would hold the start in its check, for
// good: it refuses the start at once, with its line and why.
TEST_F(ResourceRuleTest, TheStartRefusesAPipeInAListedFilesPlaceAtOnce) {
    const std::string resource = path("resource");
    working.dir().write("resource/contents.txt", "graphic/enemy_0.png\nmotion/gameover.psb\n");
    working.dir().write("resource/graphic/enemy_0.png", "png");
    working.dir().write("resource/motion/gameover.psb", "psb");
    const auto check = [this] { return checkResourceFolder(working.dir().str()); };
    EXPECT_EQ(answerWithin(kAtOnce, check), "");
    fs::remove(resource + "/motion/gameover.psb");
    ASSERT_EQ(::mkfifo((resource + "/motion/gameover.psb").c_str(), 0644), 0);
    EXPECT_EQ(answerWithin(kAtOnce, check),
              "The resource file " + resource + "/motion/gameover.psb can't be read (Not a regular file).");
}

}  // namespace
