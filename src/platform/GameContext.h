// The state of one game being played that lives outside its scene tree.
#pragma once

#include "platform/Tween.h"

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Rillway {

// The simulated clock, the running tweens, and what the game's own folders keep
// for as long as it is played (the catalogues, the route search, the console's
// tips), in one object instead of statics scattered over the code. Whoever
// plays a game owns one (the driver, a generator session, a test's fixture);
// it is the current one from its making until its end.
class GameContext {
public:
    GameContext();
    // The context that was current before this one is current again.
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The game being played; null when none is.
    static GameContext* Current();
    // The same, for what cannot be without a game (pWhat names it): with none,
    // a std::logic_error, since that is a fault of the program.
    static GameContext& Required(const char* pWhat);

    // Seconds of simulated time since the frame loop started.
    double m_time = 0;
    Tweens m_tweens;

    // The part of type T that a folder above the engine keeps, made on first use.
    template <class T>
    T& Part()
    {
        std::shared_ptr<void>& part = m_parts[std::type_index(typeid(T))];
        if (!part)
            part = std::make_shared<T>();
        return *static_cast<T*>(part.get());
    }

private:
    GameContext* m_previous;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_parts;
};

} // namespace Rillway
