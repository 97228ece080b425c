// Setting up and taking down a generator run.
#include "generation/GeneratorSession.h"

#include <random>

namespace Rillway {

GeneratorSession::GeneratorSession(uint64_t pSeed)
    : m_previousScene(Scene::Active())
{
    m_services.random.Seed(pSeed);
    Services::Get().files = &m_files;
}

GeneratorSession::~GeneratorSession()
{
    // Made current before the session's scene is destroyed, which then leaves it so.
    if (m_previousScene)
        m_previousScene->MakeActive();
}

uint64_t GeneratorSession::FreshSeed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) | device();
}

} // namespace Rillway
