// A piece on the board: its kind, rotation state and passages, and what a tap does.
#pragma once

#include "board/IPumpEffectReceiver.h"
#include "board/PumpType.h"
#include "platform/Component.h"

#include <cstdint>
#include <vector>

namespace Rillway {

class GameObject;
class Image;

class Pump : public Component {
public:
    // Sets the kind and shows the stored rotation; run once by Go.
    virtual void Init() = 0;
    // A tap on the piece; the base runs the steps every tap shares.
    virtual void OnClickPump(GameObject* go);
    // Turns the piece to its winning state (the hints); the base runs the shared steps.
    virtual void Move2CurrRotateState();

    // Sets the piece up after the loader has given it its state and cell.
    void Go();
    // Refills m_dirType from the kind and the rotation state.
    void CheckPumpDirType();

    PumpType m_type = PumpType::None;
    std::vector<int32_t> m_dirType;
    int32_t m_PumpRotateCount = 0;
    int32_t m_currRotateState = 0;
    int32_t m_winRotateState = 0;
    bool m_isChose = true;
    int32_t row = 0;
    int32_t column = 0;
    std::vector<IPumpEffectReceiver*> m_AnimList;
    std::vector<Image*> m_Image;

    static constexpr float kTurnSeconds = 0.5f;

protected:
    // Starts the turn animation to the shown angle of a state.
    void TurnTo(float angle);
    // The tutorial step after a tap or a hint turn: once the route is complete
    // the tutorial points at the source.
    void GuideWaterIfSolved();
    // Pipe pieces start at angle 0 and turn to their state's angle.
    void InitPipe(PumpType pType, int32_t pRotateCount);
};

// The four pipe kinds share the tap of the two-state pieces and the turn to the winning state.
class TwoStatePump : public Pump {
public:
    void OnClickPump(GameObject* go) override;
    void Move2CurrRotateState() override;
};

} // namespace Rillway
