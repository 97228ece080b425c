/*
 * Keeps timers by name and advances the one _currTimer points to. That pointer into the map stays
 * valid as names are added, because std::map does not move its elements.
 */
#include "shell/TimerManager.h"

namespace Rillway {

void TimerManager::StartTimer(const std::string& pTimerName)
{
    Timer& timer = _timerDic[pTimerName];
    timer.StartTimer();
    _currTimer = &timer;
}

float TimerManager::StopTimer(const std::string& /*pTimerName*/)
{
    if (!_currTimer)
        return -1;
    float elapsed = _currTimer->StopTimer();
    // Clearing it makes a second stop answer -1 instead of the same time again.
    _currTimer = nullptr;
    _rtTime = elapsed;
    return elapsed;
}

void TimerManager::Update(float dt)
{
    if (_currTimer)
        _currTimer->UpdateTimer(dt);
}

void TimerManager::SetCurrentSeconds(float pSeconds)
{
    if (_currTimer)
        _currTimer->f_CurTime = pSeconds;
}

const Timer* TimerManager::Find(const std::string& name) const
{
    auto it = _timerDic.find(name);
    return it == _timerDic.end() ? nullptr : &it->second;
}

} // namespace Rillway
