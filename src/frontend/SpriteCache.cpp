/*
 * Rasterises a sprite's SVG on the first request for a given name and whole-pixel size, then hands
 * out the kept texture. Get stamps each entry it returns with the current frame number, and
 * EndFrame advances that number and frees entries whose stamp has grown too old. Both failure
 * paths record the sprite's name, so it is not tried again.
 */
#include "frontend/SpriteCache.h"

#include "frontend/SvgRasterizer.h"
#include "frontend/TextureKeepFrames.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Rillway {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string artFolder, std::ostream& err)
    : m_renderer(renderer), m_artFolder(std::move(artFolder)), m_err(err)
{
}

SpriteCache::~SpriteCache()
{
    for (auto& [key, entry] : m_textures)
        SDL_DestroyTexture(entry.picture.texture);
}

SpriteCache::Picture SpriteCache::Get(const std::string& sprite, Vec2 size)
{
    int width = static_cast<int>(std::lround(size.x)), height = static_cast<int>(std::lround(size.y));
    // The check on failed names comes before the lookup, so a failure at one size turns the sprite
    // off at other sizes too, even where a texture is already kept.
    if (width <= 0 || height <= 0 || m_reported.count(sprite))
        return {};
    Key key{sprite, width, height};
    if (auto it = m_textures.find(key); it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        return it->second.picture;
    }
    std::string error;
    auto image = SvgRasterizer::Rasterize(m_artFolder + "/" + sprite + ".svg", width, height, error);
    ++m_rasterizations;
    if (!image) {
        m_err << "rillway: no picture for the sprite \"" << sprite << "\": " << error << "\n";
        m_reported.insert(sprite);
        return {};
    }
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        m_err << "rillway: cannot make a texture for \"" << sprite << "\": " << SDL_GetError() << "\n";
        m_reported.insert(sprite);
        return {};
    }
    SDL_UpdateTexture(texture, nullptr, image->pixels.data(), width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Alpha is the top byte, so one pixel at 0xFE is enough to make the picture count as not
    // opaque.
    bool opaque = std::all_of(image->pixels.begin(), image->pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
    Picture picture{texture, opaque};
    m_textures[key] = {picture, m_frame};
    return picture;
}

void SpriteCache::EndFrame()
{
    ++m_frame;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // An entry last used in frame 10 survives while the counter is at 190 and goes at 191.
        if (m_frame - it->second.lastUsed > kTextureKeepFrames) {
            SDL_DestroyTexture(it->second.picture.texture);
            it = m_textures.erase(it);
        } else
            ++it;
    }
}

} // namespace Rillway
