// Steps the scene one frame at a time: input, updates, tasks, tweens, animators, layout.
#pragma once

#include "platform/Key.h"
#include "platform/Vec.h"

#include <vector>

namespace Rillway {

class Scene;

class FrameLoop {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit FrameLoop(Scene& scene);

    void Step(float dt);
    // Steps whole frames of 1/60 s until `seconds` have passed.
    void Advance(double seconds);
    // A tap from the window, delivered in the next frame's input step.
    void QueueTap(Vec2 point) { m_taps.push_back(point); }
    // A key press from the window, delivered with the taps.
    void QueueKey(Key key) { m_keys.push_back(key); }
    // Tells every component that the application is quitting.
    void Quit();

    double time() const;
    Scene& scene() { return m_scene; }
    const Scene& scene() const { return m_scene; }

private:
    void RunStarts();
    void RunUpdates(float dt);
    void RunTasks();
    void RunAnimators(float dt);
    void RunLayout();

    Scene& m_scene;
    std::vector<Vec2> m_taps;
    std::vector<Key> m_keys;
};

} // namespace Rillway
