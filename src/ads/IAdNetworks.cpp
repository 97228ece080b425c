/*
 * Asks the active scene for its networks; without a scene, answers null.
 */
#include "ads/IAdNetworks.h"

#include "platform/Scene.h"

namespace Rillway {

IAdNetworks* IAdNetworks::OfScene()
{
    Scene* scene = Scene::Active();
    return scene ? scene->FindObjectOfType<IAdNetworks>() : nullptr;
}

} // namespace Rillway
