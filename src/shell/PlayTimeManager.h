// Counts the time the game runs into the play-time statistic, saving it every
// few seconds and at the quit, so a kill loses no more than those seconds.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"

namespace Rillway {

class PlayTimeManager : public ComponentOf<PlayTimeManager>, public Singleton<PlayTimeManager> {
public:
    static constexpr const char* kClassName = "PlayTimeManager";
    static constexpr float kSaveEverySeconds = 10;

    void Update(float dt) override;
    void OnApplicationQuit() override;
    // The stored seconds and those not saved yet.
    int Seconds() const;

private:
    void SaveWholeSeconds();
    double m_unsaved = 0;
};

} // namespace Rillway
