#pragma once
// The threads that serve the browser mode's connections.
//
// The HTTP library gives each connection a thread for its whole life: an event stream holds one
// for as long as its tab is open, and an idle keep-alive connection for a few seconds. A fixed
// pool would let open tabs and idle connections starve the next command; a large fixed pool
// costs memory all day. So the pool keeps a few threads and starts one more whenever a
// connection arrives with none free, up to a ceiling; threads beyond the kept ones end after a
// while without work. At the ceiling, idle connections give their threads up (crowded(),
// kept_alive_server.h).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace koralis::host {

class ConnectionPool : public httplib::TaskQueue {
public:
    struct Limits {
        std::size_t kept;                // threads that wait for work however long it takes
        std::size_t most;                // connections served at once; later ones wait their turn
        std::chrono::milliseconds idleLife;  // how long an extra thread waits before it ends
    };

    explicit ConnectionPool(Limits limits);
    ~ConnectionPool() override;
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Serves what is queued, then ends every thread.
    void shutdown() override;

    std::size_t threadCount();
    // Whether a connection waits for a thread while every thread is taken and no more may start.
    bool crowded() const;

private:
    void work();
    void startThread();               // with mutex_ held
    void joinRetired();               // without mutex_ held

    const Limits limits_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread> retired_;  // ended on their own, to be joined
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace koralis::host
