#pragma once
// Fans the changed tables out to every open event stream of the browser mode.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace koralis::host {

class EventHub {
public:
    class Subscription {
    public:
        // The next event's data line, or nothing after `timeout` (time for a keep-alive
        // comment) or once the hub is closed (check closed()).
        std::optional<std::string> next(std::chrono::milliseconds timeout);
        bool closed() const;

    private:
        friend class EventHub;
        mutable std::mutex mutex_;
        std::condition_variable ready_;
        std::deque<std::string> pending_;
        bool closed_ = false;
    };

    // A new stream's subscription, or null when `most` streams are open already.
    std::shared_ptr<Subscription> subscribe(std::size_t most);
    void unsubscribe(const std::shared_ptr<Subscription>& subscription);
    void publish(const std::vector<std::string>& tables);
    // Ends every stream, so the server can stop.
    void close();

private:
    std::mutex mutex_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    bool closed_ = false;
};

}  // namespace koralis::host
