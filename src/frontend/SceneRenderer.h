// Draws a frame's draw list with an SDL renderer: sprites and texts, tinted, faded and filled.
#pragma once

#include "platform/DrawList.h"
#include "frontend/SpriteCache.h"
#include "frontend/TextCache.h"

#include <iosfwd>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace Rillway {

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, const std::string& artFolder, std::ostream& err);

    // Clears the window to the night background (the letterbox bars) and draws the items in order.
    void Draw(const std::vector<DrawItem>& items);
    // Draws only inside `regions` again, over what the last frame left there.
    void Redraw(const std::vector<DrawItem>& items, const std::vector<PixelRect>& regions);
    const SpriteCache& sprites() const { return m_sprites; }

private:
    void DrawItems(const std::vector<DrawItem>& items, const PixelRect* within);
    // Which items lie wholly under an opaque picture drawn after them.
    std::vector<bool> Hidden(const std::vector<DrawItem>& items);
    void DrawImage(const DrawItem& item);
    void DrawText(const DrawItem& item);

    SDL_Renderer* m_renderer;
    SpriteCache m_sprites;
    TextCache m_texts;
};

} // namespace Rillway
