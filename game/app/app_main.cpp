// The game's application main: the engine's process entry calls it with the
// arguments left after the engine's own options, once the window, the loop,
// the display and input exist. It starts the platform and the game, runs the
// main loop with the root task until the game ends, and shuts the game down.
//
// Threads: main thread.
#include <cstdio>
#include <string>

#include "engine/app/app_main.h"
#include "engine/app/disk_application_driver.h"
#include "engine/app/toggle_fullscreen.h"
#include "engine/app/win_app_init.h"
#include "engine/task/looper.h"
#include "engine/ui/dialog_factory.h"
#include "game/system/apm_glue.h"
#include "game/app/app_start.h"
#include "game/base/app_switches.h"
#include "game/flow/game_main.h"
#include "game/system/game_task.h"
#include "game/base/game_timer.h"
#include "game/app/module_prefetch.h"
#include "game/app/resource_folder.h"
#include "game/base/wheel_log.h"
#include "game/app/fatal_report.h"
#include "game/base/file_guard.h"
#include "game/records/paths.h"
#include "game/records/settings_file.h"
#include "platform/disk/folder_lock.h"
#include "platform/disk/regular_file.h"

namespace {

// A line about the start, for whoever started the game and for the log.
void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    SDL2_wheel_Log("%s", line.c_str());
}

// A start-up condition the game can't run under.
int refuseToStart(const std::string& problem) {
    say(problem);
    SDL2_wheel_APMTerminate();
    return 1;
}

constexpr const char* kPlayerFolderLock = "halvir.lock";

// A player folder this copy can't lock or can't write: its files are read
// and nothing is written there (another copy may be writing it), said once.
void leavePlayerFolder(const std::string& folder, const std::string& why, int error) {
    const std::string problem = "The player folder " + folder + " " + why + " (" + platform::fileErrorText(error) +
                                "): the game plays on reading its files and writes nothing there.";
    say(problem);
    leaveFolderAsItIs(folder);
}

// Two copies on one player folder would write over each other's files (the
// one "<name>.tmp" of every write, the replay working folder): the second is
// refused. Empty when this copy may go on.
std::string holdPlayerFolder() {
    const std::string folder = appRootFolder();
    const platform::FolderLock lock = platform::lockFolder(folder, kPlayerFolderLock);
    if (lock.busy) {
        const std::string holder = lock.holder != 0 ? std::to_string(lock.holder) : "unknown";
        return "The player folder " + folder + " is in use by another running copy of the game (process " + holder +
               ").";
    }
    if (!lock.opened) {
        leavePlayerFolder(folder, std::string("can't be locked, its ") + kPlayerFolderLock + " can't be opened",
                          lock.error);
    } else if (!lock.held) {
        SDL2_wheel_Log("%s%s : can't be locked (%s); a second copy of the game would not be kept off the folder",
                       folder.c_str(), kPlayerFolderLock, platform::fileErrorText(lock.error));
    } else if (!lock.writable) {
        leavePlayerFolder(folder, "can't be written", lock.error);
    }
    return {};
}

}  // namespace

int AppMain(int argc, char** argv) {
    installFatalReport();
    installDataFileKey();
    const AppSwitches switches = readAppSwitches(argc, argv);
    applyAppSwitches(switches);
    workaroundPrefetchModule();
    createPlatformSingletons();
    // The player's files and the log live in the application root, never in
    // whatever folder the program was started from.
    setAppRootFolder(SDL2_wheel_GetAppRootPath());
    SDL2_wheel_SetLogFolder(appRootFolder());
    if (const std::string& note = winAppSettingsFileNote(); !note.empty()) say(note);
    if (const std::string stop = SDL2_wheel_SayCabinetStartLines(); !stop.empty()) return refuseToStart(stop);
    if (!SDL2_wheel_APMInitAfterFramework()) {
        SDL2_wheel_Log("SDL2_wheel_APMInitAfterFramework() == false");
        return 0;
    }
    if (const std::string problem = holdPlayerFolder(); !problem.empty()) return refuseToStart(problem);
    const std::string folder = gameFolder();
    useGameFolder(folder);
    if (const std::string problem = checkResourceFolder(folder); !problem.empty()) return refuseToStart(problem);
    setResourceFolders({folder});

    gameTimer.start();
    exitHandled = false;
    hdOutput = true;
    configEnsureFile();
    configLoad();
    // Written back whole at once: the game's initialisation reads the file
    // again, and a key the file lacked would be logged a second time.
    configSave();
    if (switches.fullscreen || gameSettings.FULLSCREEN != 0) toggleFullscreen();
    MLooper& looper = *MLooper::getInstance();
    looper.setIntegerStep(1);
    looper.setVariableStep(false);
    GameTask* root = GameTask::getInstance();
    if (!root) return refuseToStart("Not enough memory for the game's root task.");
    looper.run(new MDiskApplicationDriver(kGameCaption, new MCommonDialogFactory, root));

    gameMainRelease();
    SDL2_wheel_APMTerminate();
    return 0;
}
