// The developer console over the board: hide the pieces off the route and turn
// the route's pieces into place a few at a time.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Singleton.h"

namespace Rillway {

// What the console keeps from one press to the next, for the whole game, as
// the tip state carries across levels; all 0 or false when a game starts.
struct SelfGenConsoleState {
    // The number last read from m_emptyIF.
    int m_howManyEmpty = 0;
    // Index in the target route of the next piece to turn.
    int m_start4TipsIndex = 0;
    // Pieces turned by the current press, and to turn by it.
    int m_lengt4Tis = 0;
    int m_currLength4Tips = 0;
    // The target route has already been reversed.
    bool m_4TipIsReserse = false;
};

class SelfGenUIManager : public ComponentOf<SelfGenUIManager>, public Singleton<SelfGenUIManager> {
public:
    static constexpr const char* kClassName = "SelfGenUIManager";

    // Runs once, when the console first becomes shown.
    void Awake() override;

    void OnClickSelfGen();
    void OnClickClearExtra();
    void OnClickFourPipesTips();

    InputField* m_emptyIF = nullptr;
    Button* m_selfGen = nullptr;
    Button* m_selfBack = nullptr;
    Button* m_selfClearExtra = nullptr;
    Button* m_self4PipesTips = nullptr;

    // The state of the game being played (GameContext); with no game, a std::logic_error.
    static SelfGenConsoleState& State();
};

} // namespace Rillway
