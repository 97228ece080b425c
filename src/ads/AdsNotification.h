// A class-wide notification of the ad controller. Listeners may subscribe and
// unsubscribe from any thread: the list is immutable and replaced by
// compare-and-swap, retried until it succeeds; raising reads one snapshot.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Rillway {

// The listener types of the four notifications.
using InterstitialEvent = std::function<void()>;
using RewardedEvent = std::function<void()>;

class AdsNotification {
public:
    using Listener = std::function<void()>;
    using Token = std::uint64_t;

    // Answers the token that unsubscribes this listener.
    Token Subscribe(Listener listener);
    void Unsubscribe(Token token);
    // Calls the listeners in subscription order; with none it does nothing.
    void Raise() const;
    std::size_t ListenerCount() const;

private:
    struct Entry {
        Token token;
        Listener listener;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> m_list{std::make_shared<const List>()};
    std::atomic<Token> m_nextToken{1};
};

} // namespace Rillway
