// The art: every sprite the scene names has its SVG file, and every file draws.
#include "frontend/SvgRasterizer.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;

// Settings that name pictures: the board's backgrounds and the menu's switch faces.
bool NamesPictures(const std::string& key)
{
    return key == "backgrounds" || key == "musicImage" || key == "volumnImage";
}

// Sprite names anywhere in a scene file: images' sprites and the settings that name pictures.
void CollectSprites(const Json& node, std::set<std::string>& out)
{
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" && value.is_string())
                out.insert(value.get<std::string>());
            else if (NamesPictures(key) && value.is_array())
                for (const auto& name : value)
                    out.insert(name.get<std::string>());
            else
                CollectSprites(value, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node)
            CollectSprites(item, out);
    }
}

TEST(ArtTest, EverySpriteTheSceneNamesHasItsPicture)
{
    std::set<std::string> sprites;
    for (const auto& entry : fs::directory_iterator(Resources::DataDir() + "/scene"))
        CollectSprites(Resources::LoadJsonFile(entry.path().string()), sprites);
    ASSERT_GT(sprites.size(), 20u);
    for (const std::string& sprite : sprites)
        EXPECT_TRUE(fs::exists(Resources::DataDir() + "/art/" + sprite + ".svg")) << sprite;
}

TEST(ArtTest, EveryPictureDraws)
{
    int files = 0;
    for (const auto& entry : fs::directory_iterator(Resources::DataDir() + "/art")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".svg") << entry.path();
        std::string error;
        auto image = SvgRasterizer::Rasterize(entry.path().string(), 48, 48, error);
        ASSERT_TRUE(image) << error;
        bool inked = false;
        for (std::uint32_t p : image->pixels)
            inked = inked || (p >> 24) != 0;
        EXPECT_TRUE(inked) << entry.path() << " draws nothing";
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace Rillway::Testing
