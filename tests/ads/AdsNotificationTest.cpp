// The controller's notifications: listeners in subscription order, and
// subscriptions from several threads at once, none lost.
#include "ads/AdsNotification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Rillway::Testing {
namespace {

// Tests the listener list behind the controller's notifications, first for order on one thread,
// then for lost or surplus entries with eight threads at work. Subscribe hands out a token,
// Unsubscribe gives it back, and Raise runs whoever is still subscribed.
TEST(AdsNotificationTest, ListenersRunInSubscriptionOrderUntilTheyUnsubscribe)
{
    AdsNotification notification;
    std::vector<int> calls;
    notification.Raise();
    auto first = notification.Subscribe([&] { calls.push_back(1); });
    notification.Subscribe([&] { calls.push_back(2); });
    notification.Raise();
    notification.Unsubscribe(first);
    notification.Raise();
    // Raising with no listeners adds nothing, the second raise gives 1 and 2, and the third gives
    // 2 alone.
    EXPECT_THAT(calls, testing::ElementsAre(1, 2, 2));
}

TEST(AdsNotificationTest, SubscriptionsFromManyThreadsAreAllKept)
{
    AdsNotification notification;
    std::atomic<int> calls{0};
    constexpr int kThreads = 8, kEach = 200;
    std::vector<std::thread> threads;
    // One list per thread, sized before any thread starts, so the threads share nothing here but
    // the notification.
    std::vector<std::vector<AdsNotification::Token>> tokens(kThreads);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                tokens[static_cast<std::size_t>(t)].push_back(notification.Subscribe([&] { ++calls; }));
            // Every other thread leaves again, racing the ones still joining.
            if (t % 2 == 1)
                for (auto token : tokens[static_cast<std::size_t>(t)])
                    notification.Unsubscribe(token);
        });
    for (auto& thread : threads)
        thread.join();
    // Threads 0, 2, 4 and 6 stay with 200 listeners each: 8 / 2 * 200 = 800.
    EXPECT_EQ(notification.ListenerCount(), static_cast<std::size_t>(kThreads / 2 * kEach));
    notification.Raise();
    EXPECT_EQ(calls.load(), kThreads / 2 * kEach);
}

} // namespace
} // namespace Rillway::Testing
