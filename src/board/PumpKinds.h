// The six piece classes: straight pipe, elbow, crossing, double elbow, source, sink.
#pragma once

#include "board/Pump.h"

namespace Rillway {

class SingleLinePump : public ComponentOf<SingleLinePump, TwoStatePump> {
public:
    void Init() override { InitPipe(PumpType::SingleLine, 2); }
    // A request to mirror the flow animation on the next frame.
    void Update(float dt) override;
    bool isRotate = false;
};

class SingleCurvePump : public ComponentOf<SingleCurvePump, Pump> {
public:
    void Init() override { InitPipe(PumpType::SingleCurve, 4); }
    // Turns a quarter clockwise; a state outside 0 to 3 does not turn.
    void OnClickPump(GameObject* go) override;
    void Move2CurrRotateState() override;
    void Update(float dt) override;
    bool isRotate = false;
};

class DoubleLinePump : public ComponentOf<DoubleLinePump, TwoStatePump> {
public:
    void Init() override { InitPipe(PumpType::DoubleLine, 2); }
    void Update(float dt) override;
    // Orientation request of the flow animation: 0 none, 1, 2 or 3.
    int32_t rotateValue = 0;
};

class DoubleCurvePump : public ComponentOf<DoubleCurvePump, TwoStatePump> {
public:
    void Init() override { InitPipe(PumpType::DoubleCurve, 2); }
    void Update(float dt) override;
    // Orientation request of the flow animation: 0 none, 1 or 4.
    int32_t rotateValue = 0;
};

class StartPointPump : public ComponentOf<StartPointPump, Pump> {
public:
    void Init() override;
    // Lets the water run, then the shared tap steps; the source never turns.
    void OnClickPump(GameObject* go) override;
};

class EndPointPump : public ComponentOf<EndPointPump, Pump> {
public:
    void Init() override;
    // The sink ignores taps.
    void OnClickPump(GameObject* /*go*/) override {}
};

} // namespace Rillway
