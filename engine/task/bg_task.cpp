#include "engine/task/bg_task.h"

#include "engine/base/fatal_stop.h"
#include "engine/task/bg_task_manager.h"

MBgTask::MBgTask(int queueIndex) : queueIndex_(queueIndex) {
    if (queueIndex < 0 || queueIndex >= kQueueCount) {
        MFatalLine message;
        message.add("background queue ").add(int64_t(queueIndex)).add(" does not exist");
        fatalStopAbort(message.text());
    }
    MBgTaskManager::get(queueIndex);
}

MBgTask::~MBgTask() { cancel(); }

void MBgTask::update() {
    if (queued_) return;
    queued_ = 1;
    MBgTaskManager::get(queueIndex_).queue(this);
}

void MBgTask::cancel() {
    // After the engine's shutdown there is no queue to withdraw from, and
    // asking for one must not start the threads again.
    if (MBgTaskManager* manager = MBgTaskManager::find(queueIndex_)) manager->withdraw(this);
    // Waits for the body when the background thread is running it now.
    std::lock_guard wait(ownMutex_);
}
