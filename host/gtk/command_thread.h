#pragma once
// One thread that runs the page's commands one after another, in the order they came, so that
// the window's own thread stays free to draw and to deliver events while a command works (a
// restore shows its progress as it goes). Nothing of the toolkit is touched here: each job hands
// its answer back to the window's thread itself.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace koralis::host {

class CommandThread {
  public:
    CommandThread();
    // Lets the running job end, drops those still waiting, and joins the thread.
    ~CommandThread();
    CommandThread(const CommandThread&) = delete;
    CommandThread& operator=(const CommandThread&) = delete;

    void post(std::function<void()> job);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace koralis::host
