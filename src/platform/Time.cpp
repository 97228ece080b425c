/*
 * Reads the current game's clock, or 0 without a game.
 */
#include "platform/Time.h"

#include "platform/GameContext.h"

namespace Rillway {

double Time::time()
{
    const GameContext* game = GameContext::Current();
    return game ? game->m_time : 0;
}

} // namespace Rillway
