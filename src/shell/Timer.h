// A stopwatch of simulated seconds.
#pragma once

namespace Rillway {

// Adds up the dt handed to UpdateTimer while b_Tricking is set; stopping keeps the total, so
// ContinueTimer resumes from it, whereas StartTimer begins again at 0.
class Timer {
public:
    void StartTimer()
    {
        f_CurTime = 0;
        b_Tricking = true;
    }
    void UpdateTimer(float dt)
    {
        if (b_Tricking)
            f_CurTime += dt;
    }
    float StopTimer()
    {
        b_Tricking = false;
        return f_CurTime;
    }
    void ContinueTimer() { b_Tricking = true; }
    void ReStartTimer() { StartTimer(); }

    bool b_Tricking = false;
    float f_CurTime = 0;
};

} // namespace Rillway
