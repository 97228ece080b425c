// An event of an ad client's object (loaded, failed to load, closed, rewarded):
// handlers subscribe and unsubscribe by token, on the main thread.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Rillway {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler)
    {
        m_handlers.push_back({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }
    void Unsubscribe(int token)
    {
        std::erase_if(m_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    // Runs the handlers subscribed now. A handler may destroy the object that
    // owns this event, so nothing here is touched after the copy is taken.
    void Raise(Args... args) const
    {
        auto handlers = m_handlers;
        for (auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_lastToken = 0;
};

} // namespace Rillway
