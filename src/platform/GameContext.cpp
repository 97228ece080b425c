// Making a game's context current for as long as it lives.
#include "platform/GameContext.h"

#include <stdexcept>

namespace Rillway {

namespace {
// The one slot all contexts share, handed out by reference so that the constructor and destructor
// can set it.
GameContext*& CurrentContext()
{
    static GameContext* current = nullptr;
    return current;
}
} // namespace

// m_previous takes the old value before the body overwrites it, so contexts ended in reverse order
// each restore the one before.
GameContext::GameContext() : m_previous(CurrentContext()) { CurrentContext() = this; }

GameContext::~GameContext()
{
    if (CurrentContext() == this)
        CurrentContext() = m_previous;
}

GameContext* GameContext::Current() { return CurrentContext(); }

GameContext& GameContext::Required(const char* pWhat)
{
    if (GameContext* game = CurrentContext())
        return *game;
    std::string message = pWhat;
    message += " belongs to a game, and no GameContext is current";
    throw std::logic_error(message);
}

} // namespace Rillway
