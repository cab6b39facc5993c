#pragma once
// Listeners added and removed from any thread, and told of an event outside the lock: a listener
// may add or remove listeners itself without waiting on the list.
#include <mutex>
#include <utility>
#include <vector>

namespace koralis {

template <typename Listener>
class ListenerList {
  public:
    // The id that removes it.
    int add(Listener listener) {
        std::lock_guard lock(mutex_);
        entries_.emplace_back(nextId_, std::move(listener));
        return nextId_++;
    }

    void remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
    }

    template <typename... Event>
    void tell(const Event&... event) const {
        std::vector<std::pair<int, Listener>> listeners;
        {
            std::lock_guard lock(mutex_);
            listeners = entries_;
        }
        for (const auto& [id, listener] : listeners) listener(event...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Listener>> entries_;
    int nextId_ = 1;
};

}  // namespace koralis
