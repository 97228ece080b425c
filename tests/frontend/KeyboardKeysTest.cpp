// The keyboard's keys as the game's: what each stands for, and which repeat when held.
#include "frontend/KeyboardKeys.h"

#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(KeyboardKeysTest, EachKeyStandsForOneOfTheGamesAndOnlyMovesRepeat)
{
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        // What a first press gives, and what a repeat of the same key gives while it is held down.
        // An empty value means the key is ignored.
        std::optional<Key> pressed, held;
    };
    // Tab appears with each Shift key, since SDL reports left and right as separate modifier bits
    // and either must turn it into ShiftTab. X with Shift shows that the modifier leaves a letter
    // key as it was.
    const Case cases[] = {
        {SDLK_ESCAPE, KMOD_NONE, Key::Back, std::nullopt},
        {SDLK_AC_BACK, KMOD_NONE, Key::Back, std::nullopt},
        {SDLK_LEFT, KMOD_NONE, Key::Left, Key::Left},
        {SDLK_RIGHT, KMOD_NONE, Key::Right, Key::Right},
        {SDLK_UP, KMOD_NONE, Key::Up, Key::Up},
        {SDLK_DOWN, KMOD_NONE, Key::Down, Key::Down},
        {SDLK_SPACE, KMOD_NONE, Key::Space, std::nullopt},
        {SDLK_RETURN, KMOD_NONE, Key::Enter, std::nullopt},
        {SDLK_KP_ENTER, KMOD_NONE, Key::Enter, std::nullopt},
        {SDLK_TAB, KMOD_NONE, Key::Tab, Key::Tab},
        {SDLK_TAB, KMOD_LSHIFT, Key::ShiftTab, Key::ShiftTab},
        {SDLK_TAB, KMOD_RSHIFT, Key::ShiftTab, Key::ShiftTab},
        {SDLK_h, KMOD_NONE, Key::H, std::nullopt},
        {SDLK_x, KMOD_LSHIFT, Key::X, std::nullopt},
        {SDLK_r, KMOD_NONE, Key::R, std::nullopt},
        {SDLK_q, KMOD_NONE, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // The last argument says whether the event is a repeat.
        EXPECT_EQ(KeyboardKeys::FromSdl(c.key, c.modifiers, false), c.pressed);
        EXPECT_EQ(KeyboardKeys::FromSdl(c.key, c.modifiers, true), c.held);
    }
}

} // namespace
} // namespace Rillway::Testing
