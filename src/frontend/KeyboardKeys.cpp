/*
 * Maps an SDL key to a game key, then drops the repeats of keys that act once per press, so
 * callers get nothing both for unknown keys and for unwanted repeats.
 */
#include "frontend/KeyboardKeys.h"

namespace Rillway {

std::optional<Key> KeyboardKeys::FromSdl(SDL_Keycode key, Uint16 modifiers, bool repeat)
{
    std::optional<Key> game;
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: game = Key::Back; break;
    case SDLK_LEFT: game = Key::Left; break;
    case SDLK_RIGHT: game = Key::Right; break;
    case SDLK_UP: game = Key::Up; break;
    case SDLK_DOWN: game = Key::Down; break;
    case SDLK_SPACE: game = Key::Space; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: game = Key::Enter; break;
    case SDLK_TAB: game = (modifiers & KMOD_SHIFT) ? Key::ShiftTab : Key::Tab; break;
    case SDLK_h: game = Key::H; break;
    case SDLK_x: game = Key::X; break;
    case SDLK_r: game = Key::R; break;
    default: return std::nullopt;
    }
    // A held Left arrow answers Key::Left at every repeat; a held Enter answers once, then
    // nothing.
    bool moves = game == Key::Left || game == Key::Right || game == Key::Up || game == Key::Down ||
                 game == Key::Tab || game == Key::ShiftTab;
    if (repeat && !moves)
        return std::nullopt;
    return game;
}

} // namespace Rillway
