#include "engine/app/process_entry.h"

#include "engine/app/command_line.h"
#include "engine/app/toggle_fullscreen.h"
#include "engine/app/win_app.h"
#include "engine/base/win_app_settings.h"
#include "engine/data/file_table.h"
#include "engine/data/seed_generator.h"
#include "engine/input/input_system.h"
#include "engine/render/display.h"
#include "engine/sound/sound.h"
#include "engine/task/bg_task_manager.h"
#include "engine/task/looper.h"
#include "engine/task/worker_pool.h"
#include "platform/device/gl/gl_device_factory.h"

namespace {

// The display makes its device window through it.
platform::gl::GlDeviceFactory deviceFactory;

// The display with its device window on the main window, its safe rectangle,
// and full screen when the settings start there (desktop full screen, unless
// the device window switched the display mode itself). The display installs
// the window-to-screen point mapping.
void startDisplay() {
    if (!MDisplay::getInstance()) new MDisplay(deviceFactory, mainWindowHandle());
    MDisplay& display = *MDisplay::getInstance();
    const MWinAppSettings& s = winAppSettings();
    display.setSafeScreenRatio(s.safeScreenRatioX, s.safeScreenRatioY);
    display.updateSafeRect();
    if (s.fullscreenMode && !s.fullscreenTypePure) toggleFullscreen();
}

void startEngine(const MCommandLine& line) {
    if (!MWinApp::getInstance()) {
        auto* app = new MWinApp(line.app);
        app->initWinApp(readWinAppHost());
    }
    MWinApp& app = *MWinApp::getInstance();
    if (line.displayAdapter >= 0) winAppSettings().displayAdapter = line.displayAdapter;
    auto* looper = new MLooper;
    app.attachLooper(*looper);
    if (app.window()) app.window()->createSoftKeyPadAndMouse();
    startDisplay();
    initInputSystemOnce();
    if (!getSeedGenerator()) new MSeedGenerator;
}

// Every thread the engine started is joined here, before main returns: a
// thread still running while the process exits (the sound device's, the
// background queues', the workers') can be caught mid-step by the exit's
// destructors, and by the leak check, which stops and scans every thread.
void stopEngine() {
    MLooper* looper = MLooper::getInstance();
    if (MTask* task = looper->getApplicationTask()) {
        delete task;
        looper->clearApplicationTask();
    }
    MSound::releaseInstance();
    releaseFileTable();
    delete getSeedGenerator();
    shutdownInputSystem();
    delete MDisplay::getInstance();
    delete MWinApp::getInstance();
    MBgTaskManager::shutdownAll();
    delete looper;
    shutdownWorkerPool();
}

}  // namespace

int runProcessEntry(int argc, char** argv, MAppMain appMain) {
    int exitCode;
    {
        MCommandLine line = parseCommandLine(argc, argv);
        startEngine(line);
        // No window, nothing to see: the window said why on standard error.
        exitCode = mainWindowHandle() ? appMain(line.argumentCount(), line.argumentVector()) : 1;
    }
    stopEngine();
    return exitCode;
}
