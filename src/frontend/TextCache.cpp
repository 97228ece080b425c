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
} // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::ostream& err) : m_renderer(renderer), m_err(err) { TTF_Init(); }

TextCache::~TextCache()
{
    for (auto& [key, entry] : m_texts)
        SDL_DestroyTexture(entry.rendered.texture);
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pixels)
{
    auto key = std::make_pair(bold, pixels);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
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

std::optional<TextCache::Rendered> TextCache::Render(const std::string& text, bool bold, int pixels, int wrapWidth)
{
    TTF_Font* font = Font(bold, pixels);
    if (!font)
        return std::nullopt;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, wrapWidth)
                                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface)
        return std::nullopt;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    Rendered rendered{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture)
        return std::nullopt;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return rendered;
}

const TextCache::Rendered* TextCache::Get(const std::string& text, bool bold, float fontPixels, Vec2 box)
{
    int pixels = std::max(kSmallestPixels, static_cast<int>(std::lround(fontPixels)));
    int boxWidth = static_cast<int>(std::lround(box.x)), boxHeight = static_cast<int>(std::lround(box.y));
    Key key{text, bold, pixels, boxWidth, boxHeight};
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsed = m_frame;
        return &it->second.rendered;
    }
    int wrap = text.find('\n') != std::string::npos ? std::max(1, boxWidth) : 0;
    auto rendered = Render(text, bold, pixels, wrap);
    // Too big for its box: smaller type, in proportion, until it fits.
    for (int tries = 0; rendered && tries < 4 && boxWidth > 0 && boxHeight > 0 && pixels > kSmallestPixels &&
                        (rendered->width > boxWidth || rendered->height > boxHeight);
         ++tries) {
        float shrink = std::min(static_cast<float>(boxWidth) / rendered->width,
                                static_cast<float>(boxHeight) / rendered->height);
        int smaller = std::max(kSmallestPixels, std::min(pixels - 1, static_cast<int>(std::floor(pixels * shrink))));
        SDL_DestroyTexture(rendered->texture);
        pixels = smaller;
        rendered = Render(text, bold, pixels, wrap);
    }
    if (!rendered)
        return nullptr;
    auto& entry = m_texts[key];
    entry = {*rendered, m_frame};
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
