/*
 * Runs posted jobs one at a time on a single worker thread, in the order post queued them. The
 * mutex, condition variable and stopping flag are shared between the worker and posters.
 */
#include "host/gtk/command_thread.h"

namespace koralis::host {

CommandThread::CommandThread() : thread_([this] { run(); }) {}

CommandThread::~CommandThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs still waiting are dropped under the lock, so the worker can run none of them.
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void CommandThread::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void CommandThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is checked before the queue, so a stop wins even with jobs queued.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The job runs outside the lock, so post never waits on a running command.
        job();
    }
}

}  // namespace koralis::host
