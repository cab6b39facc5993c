#pragma once
// Fans the changed tables, and the progress of a long piece of work, out to every open event
// stream of the browser mode.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace koralis::host {

class EventHub {
public:
    class Subscription {
    public:
        // The next event as the stream writes it, or nothing after `timeout` (time for a
        // keep-alive comment) or once the hub is closed (check closed()).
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
    // An unnamed event {"tables": [...]}: what every live query listens to.
    void publish(const std::vector<std::string>& tables);
    // An event named "progress" with the core's notice {work, done, total}.
    void publishProgress(const nlohmann::json& progress);
    // Ends every stream, so the server can stop.
    void close();

private:
    void send(const std::string& event);

    std::mutex mutex_;
    std::vector<std::shared_ptr<Subscription>> subscriptions_;
    bool closed_ = false;
};

}  // namespace koralis::host
