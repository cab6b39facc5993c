/*
 * Runs queued jobs on a pool of threads that grows on demand. enqueue adds a job and starts a
 * thread when queued jobs outnumber waiting threads, up to `most`. Each thread loops in work()
 * under the shared mutex_, counting itself in idle_ while it waits. A thread beyond `kept` that
 * waits out idleLife moves its own handle into retired_, and the next enqueue() joins it.
 * shutdown() sets stopping_, wakes every thread, and joins them once they have drained the queue.
 */
#include "host/server/connection_pool.h"

namespace koralis::host {

ConnectionPool::ConnectionPool(Limits limits) : limits_(limits) {
    std::lock_guard lock(mutex_);
    while (threads_.size() < limits_.kept) startThread();
}

ConnectionPool::~ConnectionPool() { shutdown(); }

void ConnectionPool::startThread() {
    std::thread thread([this] { work(); });
    const auto id = thread.get_id();
    threads_.emplace(id, std::move(thread));
}

void ConnectionPool::enqueue(std::function<void()> job) {
    // Joins run without mutex_ held, because a retiring thread still needs mutex_ to release its
    // lock and return.
    joinRetired();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Every waiting thread may already be promised to an earlier job.
        if (idle_ < jobs_.size() && threads_.size() < limits_.most) startThread();
    }
    ready_.notify_one();
}

void ConnectionPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        const bool woken = ready_.wait_for(lock, limits_.idleLife,
                                           [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (!woken) {
            // A timeout only ends a thread while more than `kept` remain: with kept 2 and three
            // threads, the first to time out retires and the next one keeps waiting.
            if (threads_.size() <= limits_.kept) continue;
            // Ending: hand this thread's handle to whoever joins next.
            auto self = threads_.extract(std::this_thread::get_id());
            retired_.push_back(std::move(self.mapped()));
            return;
        }
        if (jobs_.empty()) return;  // stopping, nothing left to serve
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // the connection's state goes before the thread waits again
        lock.lock();
    }
}

void ConnectionPool::joinRetired() {
    std::vector<std::thread> ended;
    {
        std::lock_guard lock(mutex_);
        ended.swap(retired_);
    }
    for (auto& thread : ended) thread.join();
}

void ConnectionPool::shutdown() {
    std::vector<std::thread> all;
    {
        // Handles are moved out under the lock and joined after it, since every thread needs
        // mutex_ to finish.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& [id, thread] : threads_) all.push_back(std::move(thread));
        threads_.clear();
        for (auto& thread : retired_) all.push_back(std::move(thread));
        retired_.clear();
    }
    ready_.notify_all();
    for (auto& thread : all) {
        if (thread.joinable()) thread.join();
    }
}

bool ConnectionPool::crowded() const {
    std::lock_guard lock(mutex_);
    // With most 4 and all 4 threads started, 3 queued jobs against 1 idle thread means at least 2
    // connections have no thread.
    return jobs_.size() > idle_ && threads_.size() >= limits_.most;
}

std::size_t ConnectionPool::threadCount() {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

}  // namespace koralis::host
