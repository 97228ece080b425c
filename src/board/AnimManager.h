// Plays the water along the route, piece by piece, from the source to the sink.
#pragma once

#include "board/PumpType.h"
#include "platform/Component.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace Rillway {

class IPumpEffectReceiver;
class Pump;

class AnimManager : public ComponentOf<AnimManager>, public Singleton<AnimManager> {
public:
    static constexpr const char* kClassName = "AnimManager";

    // Plays the next route entry; each piece's flow clip calls it again when it ends.
    void Move2NextAnimator();
    void PlayWaterFlowAudio(PumpType pType);

    std::vector<IPumpEffectReceiver*> m_CurrAnimator;
    int m_CurrAnimIndex = 0;
    Pump* m_currPump = nullptr;
    int m_foreWinState = -10;
    int m_nextWinState = -10;
    std::string m_targetAnimName;
    bool m_isShowObjActive = false;
    bool m_isPlayingWaterFlow = false;
    // The water has reached the sink in this run of the flow.
    bool m_reachedSink = false;

private:
    // The clip name and orientation request of a pipe piece for the water's moves.
    std::string ChooseFlow(Pump& pump);
};

} // namespace Rillway
