/*
 * Turns text into white textures that fit a box, and keeps them between frames. Get looks a
 * request up by its text, weight, rounded size and box; on a miss, Fit searches for a type size
 * and line layout, taking fonts from Font and handing wrapped results to Balanced to even out the
 * lines. EndFrame ages the textures by the frame number Get stamps on them, while opened fonts
 * stay until the destructor.
 */
#include "frontend/TextCache.h"

#include "frontend/FontFinder.h"
#include "frontend/TextureKeepFrames.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Rillway {

namespace {
constexpr int kSmallestPixels = 6;

// How wide the text's widest word is set in `font`.
int WidestWord(TTF_Font* font, const std::string& text)
{
    int widest = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        // For the last word the search finds nothing and the minimum turns that into the text's
        // length. Doubled separators give empty words, which are skipped: "go  on" yields 0 to 2,
        // an empty word at 3, then 4 to 6.
        std::size_t to = std::min(text.find_first_of(" \n", from), text.size());
        if (to > from) {
            int width = 0, height = 0;
            TTF_SizeUTF8(font, text.substr(from, to - from).c_str(), &width, &height);
            widest = std::max(widest, width);
        }
        from = to + 1;
    }
    return widest;
}
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::ostream& err) : m_renderer(renderer), m_err(err) { TTF_Init(); }

TextCache::~TextCache()
{
    for (auto& [key, entry] : m_texts)
        SDL_DestroyTexture(entry.rendered.texture);
    // Fonts have to be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pixels)
{
    auto key = std::make_pair(bold, pixels);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    // The path is remembered per weight once found; a failed search leaves it empty and is
    // repeated on the next call. Both kinds of failure below share one flag, so only the first
    // font problem is printed.
    std::optional<std::string>& file = m_files[bold ? 1 : 0];
    if (!file)
        file = FontFinder::Find(bold);
    if (!file) {
        if (!m_reported)
            m_err << "rillway: the font " << FontFinder::kFamily
                  << " is not installed (Debian: fonts-dejavu-core); texts are left out\n";
        m_reported = true;
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file->c_str(), pixels);
    if (!font) {
        if (!m_reported)
            m_err << "rillway: cannot open the font " << *file << ": " << TTF_GetError() << "\n";
        m_reported = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    m_fonts[key] = font;
    return font;
}

SDL_Surface* TextCache::Render(TTF_Font* font, const std::string& text, bool wrapped, int wrapWidth)
{
    const SDL_Color white{255, 255, 255, 255};
    return wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
                   : TTF_RenderUTF8_Blended(font, text.c_str(), white);
}

// `pixels` is both input and output: it ends as the size actually used, which Get stores in the
// result. The loop ends because each retry lowers it, and at kSmallestPixels the text is returned
// even if it overflows the box.
SDL_Surface* TextCache::Fit(const std::string& text, bool bold, int& pixels, int boxWidth, int boxHeight)
{
    const bool ownBreaks = text.find('\n') != std::string::npos;
    // A box with a zero or negative side sets no limit, so the text is rendered at the requested
    // size.
    const bool sized = boxWidth > 0 && boxHeight > 0;
    for (;;) {
        TTF_Font* font = Font(bold, pixels);
        if (!font)
            return nullptr;
        if (!sized)
            return Render(font, text, ownBreaks, 0);
        // Text with its own line breaks is judged by rendering it, one pixel size smaller on each
        // try; its surface is returned without balancing.
        if (ownBreaks) {
            SDL_Surface* surface = Render(font, text, true, boxWidth);
            if (!surface || pixels <= kSmallestPixels || (surface->w <= boxWidth && surface->h <= boxHeight))
                return surface;
            SDL_FreeSurface(surface);
            --pixels;
            continue;
        }
        int lineWidth = 0, lineHeight = 0;
        TTF_SizeUTF8(font, text.c_str(), &lineWidth, &lineHeight);
        if ((lineWidth <= boxWidth && lineHeight <= boxHeight) || pixels <= kSmallestPixels)
            return Render(font, text, false, 0);
        // Onto more lines, between words: only where the box has the height for two
        // lines and the widest word fits across it.
        const int twoLines = 2 * TTF_FontLineSkip(font), widestWord = WidestWord(font, text);
        if (twoLines <= boxHeight && widestWord <= boxWidth) {
            SDL_Surface* surface = Render(font, text, true, boxWidth);
            if (surface && surface->w <= boxWidth && surface->h <= boxHeight)
                return Balanced(font, text, surface, widestWord);
            if (!surface || pixels <= kSmallestPixels)
                return surface;
            SDL_FreeSurface(surface);
            --pixels;
            continue;
        }
        // Smaller type: in proportion, to where one line fits, but no smaller than
        // the size at which two lines would begin to.
        const float size = static_cast<float>(pixels);
        const float oneLine = size * std::min(static_cast<float>(boxWidth) / static_cast<float>(lineWidth),
                                              static_cast<float>(boxHeight) / static_cast<float>(lineHeight));
        const float wrapped = size * std::min(static_cast<float>(boxHeight) / static_cast<float>(twoLines),
                                              static_cast<float>(boxWidth) / static_cast<float>(widestWord));
        const int next = static_cast<int>(std::floor(std::max(oneLine, std::min(size - 1, wrapped))));
        // These ratios are estimates, as type does not scale exactly, so the new size is measured
        // again. Going down by at least one pixel guarantees progress.
        pixels = std::max(kSmallestPixels, std::min(pixels - 1, next));
    }
}

SDL_Surface* TextCache::Balanced(TTF_Font* font, const std::string& text, SDL_Surface* wrapped, int widestWord)
{
    // The narrowest wrap that takes no more lines: the lines come out of even
    // length, and no word is left alone on the last.
    int narrow = widestWord, wide = wrapped->w;
    // Binary search in which `wrapped` is the best rendering so far and `wide` a width known to
    // work. From 80 to 200 it tries 140; if the height does not grow, the upper end becomes 140,
    // otherwise the lower end becomes 141. Starting at the widest word keeps words whole, and a
    // failed rendering counts as too narrow.
    while (narrow < wide) {
        int middle = narrow + (wide - narrow) / 2;
        SDL_Surface* tried = Render(font, text, true, middle);
        if (tried && tried->h <= wrapped->h) {
            SDL_FreeSurface(wrapped);
            wrapped = tried;
            wide = middle;
        } else {
            if (tried)
                SDL_FreeSurface(tried);
            narrow = middle + 1;
        }
    }
    return wrapped;
}

const TextCache::Rendered* TextCache::Get(const std::string& text, bool bold, float fontPixels, Vec2 box)
{
    int pixels = std::max(kSmallestPixels, static_cast<int>(std::lround(fontPixels)));
    int boxWidth = static_cast<int>(std::lround(box.x)), boxHeight = static_cast<int>(std::lround(box.y));
    // The key takes the requested size before Fit lowers `pixels`, so the same request finds its
    // entry without fitting again. The pointer returned is into the map and holds until EndFrame
    // drops that entry or the cache is destroyed. Failures are not stored, so they are tried
    // again.
    Key key{text, bold, pixels, boxWidth, boxHeight};
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        return &it->second.rendered;
    }
    SDL_Surface* surface = Fit(text, bold, pixels, boxWidth, boxHeight);
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    Rendered rendered{texture, surface->w, surface->h, pixels};
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto& entry = m_texts[key];
    entry = {rendered, m_frame};
    return &entry.rendered;
}

void TextCache::EndFrame()
{
    ++m_frame;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > kTextureKeepFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = m_texts.erase(it);
        } else
            ++it;
    }
}

} // namespace Rillway
