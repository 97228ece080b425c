// What a player sees of the screens: the objects that react to a tap, and whether
// a tap aimed at one would reach it, nothing drawn over it catching the tap.
#pragma once

namespace Rillway {

class GameObject;
class Scene;

class SoakSight {
public:
    static bool TakesTaps(const GameObject& pObject);
    static bool InSight(const Scene& pScene, GameObject& pObject);
    // Whether anything of pTop's subtree that reacts to taps is in sight.
    static bool AnyInSight(const Scene& pScene, GameObject& pTop);
};

} // namespace Rillway
