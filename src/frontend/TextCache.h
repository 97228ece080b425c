// Texts as textures, set in DejaVu Sans through SDL2_ttf at the size their box allows.
#pragma once

#include "platform/Vec.h"

#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Rillway {

class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr; // white; the colour is given when drawing
        int width = 0, height = 0;
        // The type size it is set at, after any shrinking to fit its box.
        int pixels = 0;
    };

    TextCache(SDL_Renderer* renderer, std::ostream& err);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // UTF-8 text at `fontPixels` where it fits `box`: on one line, else wrapped
    // between words at the box's width where the box is tall enough, else at the
    // largest smaller size at which one of the two fits. Its own line breaks are
    // kept. Null when no font is found.
    const Rendered* Get(const std::string& text, bool bold, float fontPixels, Vec2 box);
    void EndFrame();

private:
    TTF_Font* Font(bool bold, int pixels);
    // White text on one line, or wrapped: at its own line breaks, and between
    // words at `wrapWidth` where that is above 0.
    SDL_Surface* Render(TTF_Font* font, const std::string& text, bool wrapped, int wrapWidth);
    // `wrapped` (which it takes) wrapped again as narrow as it goes in as many lines.
    SDL_Surface* Balanced(TTF_Font* font, const std::string& text, SDL_Surface* wrapped, int widestWord);
    // The text at the largest size from `pixels` down that fits the box, or at the smallest size.
    SDL_Surface* Fit(const std::string& text, bool bold, int& pixels, int boxWidth, int boxHeight);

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
