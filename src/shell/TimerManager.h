// Named stopwatches, of which only the current one runs.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "shell/Timer.h"

#include <map>
#include <string>

namespace Rillway {

class TimerManager : public ComponentOf<TimerManager>, public Singleton<TimerManager> {
public:
    static constexpr const char* kClassName = "TimerManager";

    // Starts (or restarts from 0) the named timer and makes it current; the
    // previous current timer keeps its running mark but no longer advances.
    void StartTimer(const std::string& pTimerName);
    // Stops the current timer, whatever the name, and answers its seconds, or -1.
    float StopTimer(const std::string& pTimerName);
    void Update(float dt) override;

    const Timer* Find(const std::string& name) const;
    bool HasCurrentTimer() const { return _currTimer != nullptr; }
    // The current timer's seconds, or -1 with none; a level resumed where it was
    // left sets its own timer on from the seconds it was saved with.
    float CurrentSeconds() const { return _currTimer ? _currTimer->f_CurTime : -1; }
    void SetCurrentSeconds(float pSeconds);
    float _rtTime = 0;

private:
    std::map<std::string, Timer> _timerDic;
    Timer* _currTimer = nullptr;
};

} // namespace Rillway
