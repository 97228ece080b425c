// Texts as textures, set in DejaVu Sans through SDL2_ttf at the size their box allows.
#pragma once

#include "platform/Vec.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Rillway {

class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr; // white; the colour is given when drawing
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer* renderer, std::ostream& err);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // UTF-8 text at `fontPixels`, made smaller where it would not fit `box`, and
    // wrapped at the box's width where it has line breaks; null when no font is found.
    const Rendered* Get(const std::string& text, bool bold, float fontPixels, Vec2 box);
    void EndFrame();

private:
    TTF_Font* Font(bool bold, int pixels);
    std::optional<Rendered> Render(const std::string& text, bool bold, int pixels, int wrapWidth);

    using Key = std::tuple<std::string, bool, int, int, int>;
    struct Entry {
        Rendered rendered;
        long lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    std::ostream& m_err;
    std::optional<std::string> m_files[2];
    bool m_reported = false;
    std::map<std::pair<bool, int>, TTF_Font*> m_fonts;
    std::map<Key, Entry> m_texts;
    long m_frame = 0;
};

} // namespace Rillway
