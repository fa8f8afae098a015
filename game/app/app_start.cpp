#include "game/app/app_start.h"

#include <thread>

#include "engine/data/data_file_key.h"
#include "engine/render/display.h"
#include "engine/render/win_d3d_win.h"
#include "game/base/controller_manager.h"
#include "game/base/platform_singletons.h"
#include "game/system/server_keep_alive.h"
#include "platform/arcade/apm.h"

void installDataFileKey() {
    dataFileKey = kDataFileKeyText;
    dataFileKeyMode = kDataFileKeyStreamLength;
}

void createPlatformSingletons() {
    ModuleFactory::create();
    arcade::AMDaemonManager::create();
    controller::Manager::create();
    _Core_execute();
    std::this_thread::yield();
    keepAliveReset();
}

void prepareShadersAhead() {
    MDisplay* display = MDisplay::getInstance();
    MWinD3DWin* win = display ? display->d3dWin() : nullptr;
    if (win && win->device()) win->prepareShaders(kShadersPreparedPerFrame);
}
