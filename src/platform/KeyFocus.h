// The keyboard's focus: the control or board piece that Space and Enter press,
// and the ring of four corners drawn around it while a tap could reach it.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <array>
#include <functional>
#include <vector>

namespace Rillway {

class Scene;

class KeyFocus : public ComponentOf<KeyFocus> {
public:
    // Where the focus is, found again each time it is asked: a board cell keeps the
    // focus when its piece is made anew by a restart.
    using Target = std::function<GameObject*()>;

    void Awake() override;
    void Update(float /*dt*/) override { PlaceRing(); }

    void FocusOn(Target target);
    void FocusOn(GameObject* control);
    // The focused object, or null.
    GameObject* Focused() const { return m_target ? m_target() : nullptr; }
    bool RingShown() const;

    // Tab (`step` 1) and Shift-Tab (-1): the next or previous control in reading
    // order, round to the first or last; answers false when there is none.
    bool MoveAmongControls(const Scene& scene, int step);
    // The shown controls a tap at their centre would reach, top row first and left to
    // right, leaving out what the arrow keys steer.
    static std::vector<GameObject*> Controls(const Scene& scene);

private:
    // Puts the ring around the focused object as it stands, or away while a tap could not reach it.
    void PlaceRing();

    Target m_target;
    GameObject* m_ring = nullptr;
    // Top-left, top-right, bottom-right, bottom-left; each drawn as the top-left corner turned.
    std::array<GameObject*, 4> m_corners{};
};

} // namespace Rillway
