/*
 * Changes the listener list by copying it and swapping the copy in, so Raise walks a list that no
 * longer changes.
 */
#include "ads/AdsNotification.h"

#include <algorithm>

namespace Rillway {

AdsNotification::Token AdsNotification::Subscribe(Listener listener)
{
    Token token = m_nextToken.fetch_add(1);
    std::shared_ptr<const List> seen = m_list.load();
    std::shared_ptr<const List> next;
    do {
        // A failed exchange reloads seen, so the next round copies the current list and keeps
        // other threads' changes.
        auto grown = std::make_shared<List>(*seen);
        grown->push_back({token, listener});
        next = std::move(grown);
    } while (!m_list.compare_exchange_weak(seen, next));
    return token;
}

void AdsNotification::Unsubscribe(Token token)
{
    std::shared_ptr<const List> seen = m_list.load();
    std::shared_ptr<const List> next;
    do {
        auto shrunk = std::make_shared<List>(*seen);
        std::erase_if(*shrunk, [token](const Entry& e) { return e.token == token; });
        next = std::move(shrunk);
    } while (!m_list.compare_exchange_weak(seen, next));
}

void AdsNotification::Raise() const
{
    // Listeners added or removed during the walk count from the next Raise.
    std::shared_ptr<const List> snapshot = m_list.load();
    for (const Entry& entry : *snapshot)
        entry.listener();
}

std::size_t AdsNotification::ListenerCount() const { return m_list.load()->size(); }

} // namespace Rillway
