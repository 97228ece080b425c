// Making a game's context current for as long as it lives.
#include "platform/GameContext.h"

namespace Rillway {

namespace {
GameContext*& CurrentContext()
{
    static GameContext* current = nullptr;
    return current;
}
} // namespace

GameContext::GameContext() : m_previous(CurrentContext()) { CurrentContext() = this; }

GameContext::~GameContext()
{
    if (CurrentContext() == this)
        CurrentContext() = m_previous;
}

GameContext* GameContext::Current() { return CurrentContext(); }

} // namespace Rillway
