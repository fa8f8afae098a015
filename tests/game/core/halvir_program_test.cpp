// The real `halvir` program, headless (the test main's offscreen video and
// dummy audio), on a resource folder the test makes. The run is ended by the
// stand-in cabinet's script: its error state from frame N of the root task's
// frame step (platform/arcade/README.md), which the game answers with its
// exit request; the cabinet's log says on which step.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/core/png_fixture.h"
#include "tests/game/core/test_resources.h"
#include "tests/support/child.h"
#include "tests/support/seeded_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

struct ProgramRun {
    std::string err;
    std::string cabinetLog;
    int exitCode = -1;
};

std::string programReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the game on the folder's resources with the cabinet script, started
// from the working folder (the folder itself when none is named), through
// runAs ("" none: as this process's user).
ProgramRun runGameScripted(const TempDir& dir, const std::string& script, const std::string& workingFolder = "",
                           const std::string& runAs = "") {
    dir.write("cabinet_script.txt", script);
    const std::string at = "'" + dir.str() + "/";
    const std::string command = "cd '" + (workingFolder.empty() ? dir.str() : workingFolder) + "' && XDG_DATA_HOME=" +
                                at + "xdg' HALVIR_CABINET_SETTINGS=" + at + "no_cabinet.txt'" +
                                " HALVIR_CABINET_SCRIPT=" + at + "cabinet_script.txt' HALVIR_CABINET_LOG=" + at +
                                "cabinet_log.txt' " + runAs + "timeout 300 '" + HALVIR_PROGRAM +
                                "' --data-directory='" + dir.str() + "' 2>" + at + "stderr.txt' >" + at +
                                "stdout.txt'";
    ProgramRun run;
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.err = programReadFile(dir / "stderr.txt");
    run.cabinetLog = programReadFile(dir / "cabinet_log.txt");
    return run;
}

// The same, the script ending the run on the frame.
ProgramRun runGame(const TempDir& dir, int exitFrame, const std::string& workingFolder = "",
                   const std::string& runAs = "") {
    return runGameScripted(dir, std::to_string(exitFrame) + " error on\n", workingFolder, runAs);
}

constexpr const char* kExitLine = "platform exit request passed to the engine";

// The game started in the background with no exit script, its output in the
// folder; -1 when it could not be started.
pid_t startGame(const TempDir& dir) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    environment.push_back("XDG_DATA_HOME=" + dir.str() + "/xdg");
    environment.push_back("HALVIR_CABINET_SETTINGS=" + dir.str() + "/no_cabinet.txt");
    environment.push_back("HALVIR_CABINET_LOG=" + dir.str() + "/cabinet_log.txt");
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string dataDirectory = "--data-directory=" + dir.str();
    std::string program = HALVIR_PROGRAM;
    char* argv[] = {program.data(), dataDirectory.data(), nullptr};
    const std::string out = dir.str() + "/stdout.txt";
    const std::string err = dir.str() + "/stderr.txt";
    return startChild([&] {
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (outFile < 0 || errFile < 0 || chdir(dir.str().c_str()) != 0) return 126;
        dup2(outFile, 1);
        dup2(errFile, 2);
        execve(program.c_str(), argv, envp.data());
        return 127;
    });
}

// Waits up to the seconds for the text in the game's standard error.
bool waitForLine(const TempDir& dir, const std::string& text, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (programReadFile(dir / "stderr.txt").find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The child's exit status, or -1 when it did not end within the seconds (it
// is then killed).
int waitForEnd(pid_t child, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// Play frames counted in a "save.dat": frames, seconds, minutes, hours.
uint64_t savedPlayFrames(const std::string& save) {
    if (save.size() != 4096) return 0;
    uint32_t words[4] = {};
    std::memcpy(words, save.data(), sizeof words);
    return words[0] + 60 * (words[1] + 60 * (words[2] + 60 * uint64_t(words[3])));
}

TEST(HalvirProgramTest, BootsToTheFrameStepAndEndsCleanly) {
    TempDir dir;
    test_resources::write(dir);
    const ProgramRun run = runGame(dir, 1);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find(kExitLine), std::string::npos) << run.err;
    // One exit request, on the first frame; the shutdown asks no second one.
    EXPECT_EQ(run.cabinetLog, "1 exit-game 0\n");
    // The start-up prefetch's trace is asked for by name, not written every start.
    EXPECT_EQ(run.err.find("workaroundPrefetchModule: dwCount="), std::string::npos) << run.err;
    // The cabinet's application root is made for the player's files; the
    // small folder has no default "config.txt", which the log names.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/halvir"));
    EXPECT_NE(programReadFile(dir / "xdg/halvir/Log.txt").find("resource/data/config.txt"), std::string::npos);
}

TEST(HalvirProgramTest, TheBootResourcesBecomeReady) {
    TempDir dir;
    test_resources::write(dir);
    const ProgramRun run = runGame(dir, 240);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const size_t ready = run.err.find("boot resources ready");
    const size_t exit = run.err.find(kExitLine);
    ASSERT_NE(ready, std::string::npos) << run.err;
    ASSERT_NE(exit, std::string::npos) << run.err;
    EXPECT_LT(ready, exit);
    EXPECT_EQ(run.cabinetLog, "240 exit-game 0\n");
}

// A desktop session closing (SIGTERM or SIGHUP) or Ctrl+C ends the game as
// its own exit does: the loop ends, the game main's release writes
// "save.dat" with the run's play time, and the program exits with 0.
TEST(HalvirProgramTest, AnEndSignalEndsTheGameWithItsPlayTimeSaved) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        TempDir dir;
        test_resources::write(dir);
        const pid_t game = startGame(dir);
        ASSERT_GT(game, 0);
        const bool ready = waitForLine(dir, "boot resources ready", 120);
        // Play time from the start is in the block; what counts is that the
        // end writes it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(game, signal);
        const int status = waitForEnd(game, 60);
        const std::string err = programReadFile(dir / "stderr.txt");
        ASSERT_TRUE(ready) << strsignal(signal) << "\n" << err;
        ASSERT_NE(status, -1) << strsignal(signal) << ": still running\n" << err;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(signal) << " " << status << "\n" << err;
        EXPECT_GT(savedPlayFrames(programReadFile(dir / "xdg/halvir/save.dat")), 0u) << strsignal(signal);
    }
}

// Two copies on one player folder would mix their files: the second is
// refused with one line naming the folder and the running copy's process,
// on the standard error and in the log, and ends with 1. A lock file left
// by a process that ended holds nothing: the first starts all the same.
TEST(HalvirProgramTest, ASecondCopyOnThePlayerFolderIsRefusedAndAStaleLockIsNot) {
    TempDir dir;
    test_resources::write(dir);
    dir.write("xdg/halvir/halvir.lock", "999999\n");
    const pid_t game = startGame(dir);
    ASSERT_GT(game, 0);
    const bool ready = waitForLine(dir, "boot resources ready", 120);
    const std::string at = "'" + dir.str() + "/";
    const std::string second = "cd '" + dir.str() + "' && XDG_DATA_HOME=" + at + "xdg' HALVIR_CABINET_SETTINGS=" + at +
                               "no_cabinet.txt' timeout 120 '" + HALVIR_PROGRAM + "' --data-directory='" + dir.str() +
                               "' 2>" + at + "second.txt' >/dev/null";
    const int status = ready ? std::system(second.c_str()) : -1;
    kill(game, SIGTERM);
    const int end = waitForEnd(game, 60);
    ASSERT_TRUE(ready) << programReadFile(dir / "stderr.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::string line = "The player folder " + dir.str() +
                             "/xdg/halvir/ is in use by another running copy of the game (process " +
                             std::to_string(game) + ").\n";
    EXPECT_NE(programReadFile(dir / "second.txt").find(line), std::string::npos) << programReadFile(dir / "second.txt");
    EXPECT_NE(programReadFile(dir / "xdg/halvir/Log.txt").find(line), std::string::npos);
    EXPECT_TRUE(WIFEXITED(end) && WEXITSTATUS(end) == 0) << end;
}

// A lock file that can't be opened (a folder stands in its place here; a
// file of root's with mode 0600 for another user) is no running copy: one
// line names the folder and the reason, and the game plays on its files as
// they are, writing none of them (only its log).
TEST(HalvirProgramTest, ALockThatCantBeOpenedLeavesThePlayerFolderAsItIs) {
    TempDir dir;
    test_resources::write(dir);
    std::filesystem::create_directories(dir / "xdg/halvir/halvir.lock");
    const ProgramRun run = runGame(dir, 240);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "The player folder " + dir.str() +
                             "/xdg/halvir/ can't be locked, its halvir.lock can't be opened (Is a directory): the "
                             "game plays on reading its files and writes nothing there.\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("in use by another running copy"), std::string::npos);
    EXPECT_NE(run.cabinetLog.find("exit-game 0"), std::string::npos);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "xdg/halvir")) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    // "winbackup" is the engine's, made at its start before the game runs.
    EXPECT_EQ(names, (std::vector<std::string>{"Log.txt", "halvir.lock", "winbackup"}));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "xdg/halvir/winbackup"));
    EXPECT_NE(programReadFile(dir / "xdg/halvir/Log.txt").find(line), std::string::npos);
}

// A player folder of another user (mode 0755) whose lock file this user may
// write (0666): the lock is held but the folder can't be written. One line
// says so, and the game plays on its files as they are, writing none of
// them, nor its note in the lock file. The tests run as root, whom
// permission bits don't stop, so the game runs as nobody.
TEST(HalvirProgramTest, AHeldLockInAFolderThatCantBeWrittenWritesNothingThere) {
    if (geteuid() != 0) GTEST_SKIP() << "runs the game as another user, which only root can do";
    TempDir dir;
    test_resources::write(dir);
    dir.write("xdg/halvir/halvir.lock", "1\n");
    dir.write("cabinet_log.txt", "");
    for (const char* name : {"xdg/halvir/halvir.lock", "cabinet_log.txt"}) {
        std::filesystem::permissions(dir / name, std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::add);
    }
    const ProgramRun run = runGame(dir, 240, "", "setpriv --reuid=65534 --regid=65534 --clear-groups ");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "The player folder " + dir.str() +
                             "/xdg/halvir/ can't be written (Permission denied): the game plays on reading its "
                             "files and writes nothing there.\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_NE(run.cabinetLog.find("exit-game 0"), std::string::npos) << run.cabinetLog;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "xdg/halvir")) {
        names.push_back(entry.path().filename());
    }
    EXPECT_EQ(names, std::vector<std::string>{"halvir.lock"});
    EXPECT_EQ(programReadFile(dir / "xdg/halvir/halvir.lock"), "1\n");
}

TEST(HalvirProgramTest, AMissingResourceFolderIsNamedWithHowToBuildIt) {
    TempDir dir;
    const ProgramRun run = runGame(dir, 1);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The resource folder " + dir.str() + "/resource is missing"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--target halvir_content"), std::string::npos);
    EXPECT_NE(programReadFile(dir / "xdg/halvir/Log.txt").find("--target halvir_content"), std::string::npos);
}

// A "config.txt" that lacks keys: each missing key is logged once, though
// both the application main and the game's initialisation read the file;
// the file is then written whole and keeps the player's value.
TEST(HalvirProgramTest, EachKeyMissingFromTheSettingsIsLoggedOnce) {
    TempDir dir;
    test_resources::write(dir);
    dir.write("xdg/halvir/config.txt", "BGM_VOLUME=42\n");
    const ProgramRun run = runGame(dir, 60);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, int> logged;
    std::istringstream log(programReadFile(dir / "xdg/halvir/Log.txt"));
    // "<key> config read error"; the small folder's missing volume texts log
    // "file:<path> param:<key> config read error" lines of their own.
    const std::string tail = " config read error";
    for (std::string line; std::getline(log, line);) {
        if (line.size() <= tail.size() || !line.ends_with(tail)) continue;
        const std::string key = line.substr(0, line.size() - tail.size());
        if (key.find(' ') == std::string::npos) ++logged[key];
    }
    EXPECT_GT(logged.size(), 40u);
    EXPECT_EQ(logged.count("BGM_VOLUME"), 0u);
    EXPECT_EQ(logged["SE_VOLUME"], 1);
    for (const auto& [key, count] : logged) EXPECT_EQ(count, 1) << key;
    const std::string config = programReadFile(dir / "xdg/halvir/config.txt");
    EXPECT_NE(config.find("BGM_VOLUME=42\n"), std::string::npos) << config;
    EXPECT_NE(config.find("SE_VOLUME="), std::string::npos) << config;
}

// A resource folder the generator never made whole (one holding only the
// attract replays' "data/", one that lost a file) is refused as a missing one
// is: the message names what is wrong and how to build it, and the game
// starts nothing that would look for the files.
TEST(HalvirProgramTest, APartialResourceFolderIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        const char* spoil;  // removed from the whole small folder; "" for all
        std::string message;
    };
    const Case cases[] = {
        {"only data/", "", "/resource has no list of its files (contents.txt): it was not made whole."},
        {"a font gone", "resource/font/font24.psb.m", "/resource lacks 1 of its files (font/font24.psb.m)."},
        {"the list gone", "resource/contents.txt", "/resource has no list of its files (contents.txt)"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (*c.spoil) {
            test_resources::write(dir);
            std::filesystem::remove(dir / c.spoil);
        } else {
            dir.write("resource/data/attract_00.dat", "replay");
        }
        const ProgramRun run = runGame(dir, 1);
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find("The resource folder " + dir.str() + c.message), std::string::npos) << c.what << run.err;
        EXPECT_NE(run.err.find("--target halvir_content"), std::string::npos) << c.what;
        const std::string log = programReadFile(dir / "xdg/halvir/Log.txt");
        EXPECT_NE(log.find(c.message), std::string::npos) << c.what;
        EXPECT_EQ(log.find("Not Find File"), std::string::npos) << c.what;
    }
}

// Runs the game on the folder (through runAs) and expects it to stop at
// once with the line, on the standard error and last in the log.
void expectStoppedWith(const TempDir& dir, const std::string& line, const std::string& runAs = "") {
    const ProgramRun run = runGame(dir, 600, "", runAs);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("crash:"), std::string::npos) << run.err;
    const std::string log = programReadFile(dir / "xdg/halvir/Log.txt");
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find('\n', at), log.size() - 1) << "one line, the last";
}

// The line of a resource file that is there but not whole.
void expectStoppedNaming(const TempDir& dir, const std::string& path) {
    expectStoppedWith(dir, "The resource file " + path + " can't be read whole. Build it with: cmake --build "
                           "<build folder> --target halvir_content (scripts/run does this).");
}

// A boot resource cut to half its size (a font, the sound document, a sound
// archive) stops the game with one line that names it and says how to make
// the folder again, on the standard error and in the log: never a wait for
// a file that will not come.
TEST(HalvirProgramTest, ABootResourceCutShortStopsTheGameWithOneLine) {
    for (const char* cut : {"font/font16.psb.m", "font/font32.psb.m", "soundfile_duz3/sound.psb",
                            "soundfile_duz3/se.psb", "soundfile_duz3/voice.psb"}) {
        SCOPED_TRACE(cut);
        TempDir dir;
        test_resources::write(dir);
        const std::string path = dir.str() + "/resource/" + cut;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
        expectStoppedNaming(dir, path);
    }
}

// A sprite sheet cut to half its size, one the first frames draw or one
// loaded ahead while the boot scene runs (the air enemies'), stops the game
// the same way: played on, its sprites would be invisible.
TEST(HalvirProgramTest, ASpriteSheetCutShortStopsTheGameWithOneLine) {
    for (const char* cut : {"graphic/boot_0.png", "graphic/enemy_0.png"}) {
        SCOPED_TRACE(cut);
        TempDir dir;
        test_resources::write(dir);
        const std::vector<uint8_t> png = makePng(256, 256, PNG_COLOR_TYPE_RGBA);
        dir.write(std::string("resource/") + cut, std::string(png.begin(), png.begin() + long(png.size() / 2)));
        expectStoppedNaming(dir, dir.str() + "/resource/" + cut);
    }
}

// A resource file there that the user the game runs as can't open (nobody
// here, on a file of root's with mode 0400: the tests run as root, whom
// permission bits don't stop) stops the game with its line and the reason,
// never plays on without it: one the folder's list names is refused at the
// start; one it doesn't, when it is met: a sheet loaded ahead, a motion
// document and the master volume text, all at the game's initialisation.
TEST(HalvirProgramTest, AResourceFileThatCantBeOpenedStopsTheGameWithItsReason) {
    if (geteuid() != 0) GTEST_SKIP() << "runs the game as another user, which only root can do";
    struct Case {
        const char* what;
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"a listed sheet, at the start", "graphic/enemy_0.png", true},
        {"a sheet loaded ahead", "graphic/enemy_0.png", false},
        {"a motion document", "motion/menuframe.psb", false},
        {"the master volume text", "sound_duz3/master_volume.txt", false},
    };
    const std::vector<uint8_t> png = makePng(16, 16, PNG_COLOR_TYPE_RGBA);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test_resources::write(dir);
        const std::string path = dir.str() + "/resource/" + c.name;
        dir.write(std::string("resource/") + c.name, std::string(png.begin(), png.end()));
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        if (c.listed) std::ofstream(dir / "resource/contents.txt", std::ios::app) << c.name << "\n";
        // The player folder and the cabinet's log are nobody's to write.
        std::filesystem::create_directories(dir / "xdg/halvir");
        std::filesystem::permissions(dir / "xdg/halvir", std::filesystem::perms::all);
        dir.write("cabinet_log.txt", "");
        std::filesystem::permissions(dir / "cabinet_log.txt", std::filesystem::perms::all);
        expectStoppedWith(dir, "The resource file " + path + " can't be read (Permission denied).",
                          "setpriv --reuid=65534 --regid=65534 --clear-groups ");
    }
}

// Started from another folder, the game finds its volume texts through its
// resource folder (an effect's level above 128 is logged, so the text was
// read), keeps its log and the engine's backup folder in the application
// root, and writes nothing where it was started.
TEST(HalvirProgramTest, StartedFromAnotherFolderItFindsItsFilesAndWritesNothingThere) {
    TempDir dir;
    test_resources::write(dir);
    dir.write("resource/sound_duz3/master_volume.txt", "VANTORLIB_SE=128\nVANTORLIB_SE_dB=60\n");
    dir.write("resource/sound_duz3/chunk/se_volume.txt", "ok=100\n");
    std::filesystem::create_directories(dir / "elsewhere");
    const ProgramRun run = runGame(dir, 300, dir / "elsewhere");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(dir / "elsewhere"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/halvir/winbackup"));
    const std::string log = programReadFile(dir / "xdg/halvir/Log.txt");
    EXPECT_NE(log.find("SDL2_wheel_SoundSetVolumeBank = 199, bank = 0,"), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(log.find("Not Find File = resource/"), std::string::npos) << log.substr(0, 2000);
}

// A cabinet settings file there but unreadable (root's with mode 0600, the
// game run as nobody; a folder in its place) would have the game play on
// the defaults, free where the file may charge: the game stops before its
// first frame with one line naming the file and why, on the standard error
// and in the log, and ends with 1. A pipe in its place, which an open would
// wait on for good, is said at once.
TEST(HalvirProgramTest, ACabinetFileThatCantBeReadStopsTheGame) {
    struct Case {
        const char* what;
        bool asNobody;
        bool pipe;
        const char* reason;
    };
    const Case cases[] = {
        {"another user's", true, false, "Permission denied"},
        {"a folder in its place", false, false, "Is a directory"},
        {"a pipe in its place", false, true, "Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asNobody && geteuid() != 0) continue;  // only root can run the game as another user
        TempDir dir;
        test_resources::write(dir);
        // The cabinet file runGame names.
        const std::string cabinet = dir / "no_cabinet.txt";
        if (c.asNobody) {
            dir.write("no_cabinet.txt", "free_play = off\n");
            std::filesystem::permissions(cabinet, std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write);
            // The player folder and the cabinet's log are nobody's to write.
            std::filesystem::create_directories(dir / "xdg/halvir");
            std::filesystem::permissions(dir / "xdg/halvir", std::filesystem::perms::all);
            dir.write("cabinet_log.txt", "");
            std::filesystem::permissions(dir / "cabinet_log.txt", std::filesystem::perms::all);
        } else if (c.pipe) {
            ASSERT_EQ(::mkfifo(cabinet.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directories(cabinet);
        }
        const ProgramRun run =
            runGame(dir, 600, "", c.asNobody ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "");
        const std::string line =
            "The cabinet settings file " + cabinet + " can't be read (" + c.reason + ").\n";
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_EQ(run.err, line);
        EXPECT_EQ(programReadFile(dir / "xdg/halvir/Log.txt"), line);
        // No frame: the one exit request is the refused start's.
        EXPECT_EQ(run.cabinetLog, "0 exit-game 0\n");
    }
}

// A cabinet settings file of garbage (random bytes; escape sequences that
// would retitle, clear and recolour the terminal) is no reason not to play:
// the game starts, and its problems are said in a few short lines, each on
// the standard error and in the log, with nothing a terminal obeys.
TEST(HalvirProgramTest, AGarbageCabinetFileIsSaidInAFewEscapedLines) {
    struct Case {
        const char* what;
        std::string bytes;
        size_t lines;
    };
    const Case cases[] = {
        {"1 MB of random bytes", seededBytes(1 << 20), 6},
        {"escape sequences", "\x1b]0;owned\x07 = 1\n\x1b[2J = 1\n\x1b[31m\xc2\x9b = 1\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test_resources::write(dir);
        dir.write("no_cabinet.txt", c.bytes);
        const ProgramRun run = runGame(dir, 1);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.cabinetLog, "1 exit-game 0\n");
        const std::string log = programReadFile(dir / "xdg/halvir/Log.txt");
        std::istringstream err(run.err);
        size_t said = 0;
        for (std::string line; std::getline(err, line);) {
            if (!line.starts_with("cabinet: ")) continue;
            ++said;
            EXPECT_LT(line.size(), dir.str().size() + 200) << line;
            EXPECT_NE(log.find(line + "\n"), std::string::npos) << line;
        }
        EXPECT_EQ(said, c.lines) << run.err;
        for (const std::string& text : {run.err, log}) {
            EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                    [](unsigned char byte) { return (byte < 0x20 && byte != '\n') || byte == 0x7f; }),
                      0);
            EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
        }
    }
}

// A damaged bookkeeping file's sound counts are written as soon as it is
// kept aside: a run that changes no count, whether it ends or is killed (a
// cabinet switched off at the mains), leaves them for the next start, which
// reads them without a word.
TEST(HalvirProgramTest, ADamagedBookkeepingFilesCountsOutliveARunThatChangesNoCount) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "ended");
        TempDir dir;
        test_resources::write(dir);
        dir.write("bookkeeping.txt", "play_count = 120\ncoin_count = 450\nservice_count = 3\ncredit_count = 9\n");
        const std::string path = dir / "bookkeeping.txt";
        const std::string line = "cabinet: " + path + " holds 1 line that isn't a count (line 4); kept as " + path +
                                 ".damaged, its sound counts kept (play 120, coin 450, service 3)\n";
        if (killed) {
            const pid_t game = startGame(dir);
            ASSERT_GT(game, 0);
            EXPECT_TRUE(waitForLine(dir, line, 120));
            kill(game, SIGKILL);
            EXPECT_NE(waitForEnd(game, 60), -1);
        } else {
            EXPECT_EQ(runGame(dir, 1).exitCode, 0);
        }
        EXPECT_EQ(programReadFile(dir / "stderr.txt").find(line), 0u);
        EXPECT_EQ(programReadFile(dir / "xdg/halvir/Log.txt").find(line), 0u);
        const std::string counts =
            "# The cabinet's bookkeeping, kept across runs.\nplay_count = 120\ncoin_count = 450\nservice_count = 3\n";
        EXPECT_EQ(programReadFile(path), counts);
        const ProgramRun next = runGame(dir, 1);
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_EQ(next.err.find("cabinet: "), std::string::npos) << next.err;
        EXPECT_EQ(programReadFile(path), counts);
    }
}

// Counts that can't be written (their folder another user's, the game run as
// nobody) are said once, with the reason, on the standard error and in the
// log, however many coins come.
TEST(HalvirProgramTest, CountsThatCantBeWrittenAreSaidOnceInBothPlaces) {
    if (geteuid() != 0) GTEST_SKIP() << "runs the game as another user, which only root can do";
    TempDir dir;
    test_resources::write(dir);
    // The player folder and the cabinet's log are nobody's to write; the
    // counts' folder, the test's own, is not.
    std::filesystem::create_directories(dir / "xdg/halvir");
    std::filesystem::permissions(dir / "xdg/halvir", std::filesystem::perms::all);
    dir.write("cabinet_log.txt", "");
    std::filesystem::permissions(dir / "cabinet_log.txt", std::filesystem::perms::all);
    const ProgramRun run = runGameScripted(dir, "10 coin\n20 coin\n30 coin\n40 error on\n", "",
                                           "setpriv --reuid=65534 --regid=65534 --clear-groups ");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string line = "cabinet: " + dir.str() +
                             "/bookkeeping.txt can't be written (Permission denied); the bookkeeping is kept for "
                             "this run only\n";
    const std::string log = programReadFile(dir / "xdg/halvir/Log.txt");
    for (const std::string& text : {run.err, log}) {
        const size_t at = text.find(line);
        EXPECT_NE(at, std::string::npos) << text.substr(0, 2000);
        EXPECT_EQ(text.find("cabinet: ", at + 1), std::string::npos) << text.substr(0, 2000);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "bookkeeping.txt"));
    EXPECT_EQ(run.cabinetLog, "40 exit-game 0\n");
}

}  // namespace
