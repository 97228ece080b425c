#include "frontend/SpriteCache.h"

#include "frontend/SvgRasterizer.h"

#include <SDL.h>

#include <cmath>
#include <ostream>

namespace Rillway {

namespace {
// About three seconds of frames.
constexpr long kKeepFrames = 180;
} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string artFolder, std::ostream& err)
    : m_renderer(renderer), m_artFolder(std::move(artFolder)), m_err(err)
{
}

SpriteCache::~SpriteCache()
{
    for (auto& [key, entry] : m_textures)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteCache::Get(const std::string& sprite, Vec2 size)
{
    int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    if (width <= 0 || height <= 0 || m_reported.count(sprite))
        return nullptr;
    Key key{sprite, width, height};
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.texture;
    }
    std::string error;
    auto image = SvgRasterizer::Rasterize(m_artFolder + "/" + sprite + ".svg", width, height, error);
    ++m_rasterizations;
    if (!image) {
        m_err << "rillway: no picture for the sprite \"" << sprite << "\": " << error << "\n";
        m_reported.insert(sprite);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        m_err << "rillway: cannot make a texture for \"" << sprite << "\": " << SDL_GetError() << "\n";
        m_reported.insert(sprite);
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, image->pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_textures[key] = {texture, m_frame};
    return texture;
}

void SpriteCache::EndFrame()
{
    ++m_frame;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = m_textures.erase(it);
        } else
            ++it;
    }
}

} // namespace Rillway
