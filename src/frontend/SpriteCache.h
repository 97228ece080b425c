// The art as textures: each sprite rasterised from data/art/NAME.svg at the size it is drawn, and kept.
#pragma once

#include "platform/Vec.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace Rillway {

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string artFolder, std::ostream& err);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    struct Picture {
        SDL_Texture* texture = nullptr;
        // Not a pixel lets anything through: drawn without blending, which is far quicker.
        bool opaque = false;
    };
    // The sprite drawn at `size` pixels (rounded to whole ones), or no texture when it
    // has no art; a missing or broken file is reported once.
    Picture Get(const std::string& sprite, Vec2 size);
    // Frees what the last few seconds of frames did not use.
    void EndFrame();
    // How many times a sprite was rasterised so far.
    int rasterizations() const { return m_rasterizations; }

private:
    using Key = std::tuple<std::string, int, int>;
    struct Entry {
        Picture picture;
        long lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    std::string m_artFolder;
    std::ostream& m_err;
    std::map<Key, Entry> m_textures;
    std::set<std::string> m_reported;
    long m_frame = 0;
    int m_rasterizations = 0;
};

} // namespace Rillway
