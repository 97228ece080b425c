// The developer console over the board: hide the pieces off the route and turn
// the route's pieces into place a few at a time.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/InputField.h"
#include "platform/Singleton.h"

namespace Rillway {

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

    // Shared by every console, as the tip state carries across levels.
    static inline int m_howManyEmpty = 0;
    static inline int m_start4TipsIndex = 0;
    static inline int m_lengt4Tis = 0;
    static inline int m_currLength4Tips = 0;
    static inline bool m_4TipIsReserse = false;
};

} // namespace Rillway
