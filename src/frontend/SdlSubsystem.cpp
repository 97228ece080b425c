/*
 * Gives up the named SDL subsystems and quits SDL once none remain.
 */
#include "frontend/SdlSubsystem.h"

#include <SDL.h>

namespace Rillway {

void QuitSdlSubsystem(std::uint32_t flags)
{
    SDL_QuitSubSystem(flags);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

} // namespace Rillway
