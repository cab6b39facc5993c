/*
 * Fans each event out to per-stream subscriptions. Every subscription keeps its own queue behind
 * its own mutex, and next() drains it. send() and close() hold the hub's mutex and then each
 * subscription's mutex, always in that order. A subscription made after close() starts already
 * closed.
 */
#include "host/server/event_hub.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace koralis::host {

std::optional<std::string> EventHub::Subscription::next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Queued events are still handed out after close; only an empty queue yields nothing.
    ready_.wait_for(lock, timeout, [this] { return closed_ || !pending_.empty(); });
    if (pending_.empty()) return std::nullopt;
    std::string event = std::move(pending_.front());
    pending_.pop_front();
    return event;
}

bool EventHub::Subscription::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::shared_ptr<EventHub::Subscription> EventHub::subscribe(std::size_t most) {
    // The subscription is allocated before the hub's lock is taken, which keeps the locked part
    // short.
    auto subscription = std::make_shared<Subscription>();
    std::lock_guard lock(mutex_);
    if (subscriptions_.size() >= most) return nullptr;
    subscription->closed_ = closed_;
    subscriptions_.push_back(subscription);
    return subscription;
}

void EventHub::unsubscribe(const std::shared_ptr<Subscription>& subscription) {
    std::lock_guard lock(mutex_);
    // Removal compares pointers, so only this stream's own subscription goes.
    std::erase(subscriptions_, subscription);
}

void EventHub::publish(const std::vector<std::string>& tables) {
    // Server-sent-events framing: a "data:" line and a blank line end each event.
    send("data: " + nlohmann::json{{"tables", tables}}.dump() + "\n\n");
}

void EventHub::publishProgress(const nlohmann::json& progress) {
    send("event: progress\ndata: " + progress.dump() + "\n\n");
}

void EventHub::send(const std::string& event) {
    std::lock_guard lock(mutex_);
    for (const auto& subscription : subscriptions_) {
        {
            std::lock_guard inner(subscription->mutex_);
            subscription->pending_.push_back(event);
        }
        // The stream is woken after its lock is released, so the woken thread does not block at
        // once on that lock.
        subscription->ready_.notify_one();
    }
}

void EventHub::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (const auto& subscription : subscriptions_) {
        {
            std::lock_guard inner(subscription->mutex_);
            subscription->closed_ = true;
        }
        subscription->ready_.notify_all();
    }
}

}  // namespace koralis::host
