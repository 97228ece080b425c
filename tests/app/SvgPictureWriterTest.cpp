// The SVG pictures of rillway-gen render: the art inlined once a file, each
// image placed, tinted and faded as the PNG pictures have it, and lines over
// them; each picture is drawn by librsvg to see it.
#include "app/gen/SvgPictureWriter.h"

#include "support/Picture.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Counts the places where the part starts, moving on one character after each hit, so overlapping
// hits would count separately.
std::size_t Count(const std::string& pText, const std::string& pPart)
{
    std::size_t count = 0;
    for (std::size_t at = pText.find(pPart); at != std::string::npos; at = pText.find(pPart, at + 1))
        ++count;
    return count;
}

// An upright quad with its corners clockwise from the top left: top left, top right, bottom right,
// bottom left. The art's own corners are matched to them in that order, which is how the turned
// quad further down gets its rotation.
DrawItem ImageItem(float pX, float pY, float pWidth, float pHeight, Color pColour = {})
{
    DrawItem item;
    item.quad = {Vec2{pX, pY}, Vec2{pX + pWidth, pY}, Vec2{pX + pWidth, pY + pHeight}, Vec2{pX, pY + pHeight}};
    item.color = pColour;
    return item;
}

// Each test writes small SVG files, feeds their paths to a writer and checks the result twice: as
// text, for what is shared or left out, and as rendered pixels, for what is seen.
class SvgPictureWriterTest : public testing::Test {
protected:
    // The unnamed stream is closed at the end of its statement, so the file is complete before its
    // path is handed out. A second call with the same name replaces the file, which the refusal
    // cases make use of.
    std::string Art(const std::string& pName, const std::string& pText) const
    {
        const std::string path = folder + "/" + pName + ".svg";
        std::ofstream(path, std::ios::binary) << pText;
        return path;
    }
    // A square of one colour, drawn by a symbol of its own, through a gradient
    // and a use that name the same ids in every file.
    std::string Square(const std::string& pName, const std::string& pColour) const
    {
        // With ids copied unchanged into one document, "paint" and "square" would each be defined
        // twice, and the blue square could end up with the red one's paint. The gradient's single
        // stop makes the fill one solid colour.
        return Art(pName, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "viewBox=\"0 0 10 10\"><defs><linearGradient id=\"paint\"><stop stop-color=\"" +
                              pColour + "\"/></linearGradient><rect id=\"square\" width=\"10\" height=\"10\" "
                                        "fill=\"url(#paint)\"/></defs><use xlink:href=\"#square\"/></svg>");
    }

    // GoogleTest builds a new fixture object for each test, so no test finds another's art here.
    std::string folder = MakeTempFolder();
};

constexpr std::uint32_t kRedRgb = 0xFF0000, kBlueRgb = 0x0000FF, kWhiteRgb = 0xFFFFFF;

TEST_F(SvgPictureWriterTest, HoldsEachArtFileOnceWithIdsOfItsOwn)
{
    const std::string red = Square("red", "#FF0000"), blue = Square("blue", "#0000FF");
    // The frame's corner is the picture's.
    SvgPictureWriter writer({10, 20, 100, 40});
    // The frame starts at (10, 20), so the squares at x 10, 40 and 70 land in the picture at 0 to
    // 20, 30 to 50 and 60 to 80, in the top 20 rows. The pixels read below are their centres. Red
    // comes twice to show that its symbol is used again.
    for (const auto& [x, art] : {std::pair{10.0f, red}, {40.0f, blue}, {70.0f, red}})
        ASSERT_EQ(writer.AddImage(ImageItem(x, 20, 20, 20), art), std::nullopt);
    const std::string svg = writer.Text();
    EXPECT_NE(svg.find("width=\"100px\" height=\"40px\" viewBox=\"10 20 100 40\""), std::string::npos) << svg;
    EXPECT_EQ(Count(svg, "<symbol"), 2u) << svg;

    const Picture picture = RenderSvg(svg);
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 40);
    EXPECT_EQ(picture.At(10, 10), kRedRgb);
    EXPECT_EQ(picture.At(40, 10), kBlueRgb) << "the blue square's own paint, not the red one's of the same name";
    EXPECT_EQ(picture.At(70, 10), kRedRgb);
    // Row 30 lies below the squares, where nothing may be painted, not even a background.
    EXPECT_EQ(picture.AlphaAt(10, 30), 0);
}

TEST_F(SvgPictureWriterTest, PlacesEachImageOnItsQuadFittedAsItsArtAsks)
{
    // Red on the left half, blue on the right, twice as wide as high.
    const std::string halves = "<rect width=\"10\" height=\"10\" fill=\"#FF0000\"/>"
                               "<rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000FF\"/></svg>";
    // Without preserveAspectRatio, SVG scales art evenly until it fits and centres it. The second
    // file differs from this one only in switching that off.
    const std::string kept = Art("kept", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">" + halves);
    const std::string stretched = Art("stretched", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\" "
                                                   "preserveAspectRatio=\"none\">" + halves);
    SvgPictureWriter writer({0, 0, 200, 60});
    ASSERT_EQ(writer.AddImage(ImageItem(0, 0, 40, 20), kept), std::nullopt);
    // A quarter turn clockwise: the picture's top edge runs down from (80, 0), its left edge leftwards.
    DrawItem turned;
    // The corners still go top left, top right, bottom right, bottom left as the art sees them.
    // Its red left half therefore covers y 0 to 20 and its blue right half y 20 to 40, hence red
    // at (70, 10) and blue at (70, 30).
    turned.quad = {Vec2{80, 0}, Vec2{80, 40}, Vec2{60, 40}, Vec2{60, 0}};
    ASSERT_EQ(writer.AddImage(turned, kept), std::nullopt);
    // Art of 20 by 10 fits a 40 by 40 quad at scale 2, which makes it 40 by 20, centred on y 10 to
    // 30. Rows 4 and 36 are thus clear here, while the stretched copy fills them.
    ASSERT_EQ(writer.AddImage(ImageItem(100, 0, 40, 40), kept), std::nullopt);
    ASSERT_EQ(writer.AddImage(ImageItem(150, 0, 40, 40), stretched), std::nullopt);
    const Picture picture = RenderSvg(writer.Text());
    ASSERT_EQ(picture.width, 200);

    struct Case {
        double x, y;
        std::uint32_t colour;
        int alpha;
    };
    const Case cases[] = {
        {10, 10, kRedRgb, 255},  {30, 10, kBlueRgb, 255}, // upright
        {70, 10, kRedRgb, 255},  {70, 30, kBlueRgb, 255}, // turned
        {110, 20, kRedRgb, 255}, {130, 20, kBlueRgb, 255}, {120, 4, 0, 0}, {120, 36, 0, 0}, // kept its shape, in the middle
        {160, 4, kRedRgb, 255},  {180, 36, kBlueRgb, 255}, // stretched to the square
    };
    // Colour and alpha are both compared, since a clear pixel and an opaque black one share the
    // colour 0.
    for (const Case& c : cases) {
        EXPECT_EQ(picture.At(c.x, c.y), c.colour) << c.x << ", " << c.y;
        EXPECT_EQ(picture.AlphaAt(c.x, c.y), c.alpha) << c.x << ", " << c.y;
    }
}

TEST_F(SvgPictureWriterTest, ATintMultipliesTheArtsColoursAndAlphaFadesIt)
{
    const std::string white = Art("white", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                                           "<rect width=\"10\" height=\"10\" fill=\"#FFFFFF\"/></svg>");
    // White all over from a dot in the middle: a tint covers all its art draws, not only its shapes.
    const std::string flood = Art("flood", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><defs>"
                                           "<filter id=\"fill\" filterUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" "
                                           "width=\"10\" height=\"10\"><feFlood flood-color=\"#FFFFFF\"/></filter>"
                                           "</defs><rect x=\"4\" y=\"4\" width=\"2\" height=\"2\" "
                                           "filter=\"url(#fill)\"/></svg>");
    // On white, 0.5, 1 and 0.25 of 255 give about 0x80, 0xFF and 0x40, the 0x80FF40 expected
    // below.
    const Color tint{0.5f, 1, 0.25f, 1};
    SvgPictureWriter writer({0, 0, 100, 20});
    ASSERT_EQ(writer.AddImage(ImageItem(0, 0, 20, 20, tint), white), std::nullopt);
    ASSERT_EQ(writer.AddImage(ImageItem(20, 0, 20, 20, {1, 1, 1, 0.5f}), white), std::nullopt);
    // The dot covers only 48 to 52 across, but its filter region spans the whole square from 40 to
    // 60. The pixel at (41, 1) is therefore painted by the flood alone, and a tint applied to the
    // shape's fill would miss it.
    ASSERT_EQ(writer.AddImage(ImageItem(40, 0, 20, 20, tint), flood), std::nullopt);
    ASSERT_EQ(writer.AddImage(ImageItem(60, 0, 20, 20, {0, 0, 1, 1}), white), std::nullopt);
    ASSERT_EQ(writer.AddImage(ImageItem(80, 0, 20, 20), white), std::nullopt);
    const std::string svg = writer.Text();
    // Of the five images, two share the first tint and one is blue, which makes two filters used
    // three times. The faded and the plain image need none, as their red, green and blue are all
    // 1.
    EXPECT_EQ(Count(svg, "<filter id=\"tint"), 2u) << "one filter a tint: " << svg;
    EXPECT_EQ(Count(svg, "filter=\"url(#tint"), 3u) << svg;

    const Picture picture = RenderSvg(svg);
    // The tolerance of 1 leaves room for rounding, as 127.5 may become 127 or 128. White at half
    // alpha is expected as 0x808080, so the colours read from a picture are already multiplied by
    // their alpha.
    EXPECT_PRED3(Near, picture.At(10, 10), 0x80FF40, 1);
    EXPECT_PRED3(Near, picture.At(30, 10), 0x808080, 1) << "white at half its alpha";
    EXPECT_NEAR(picture.AlphaAt(30, 10), 128, 1);
    EXPECT_PRED3(Near, picture.At(41, 1), 0x80FF40, 1) << "the flood's corner";
    EXPECT_EQ(picture.At(70, 10), kBlueRgb);
    EXPECT_EQ(picture.At(90, 10), kWhiteRgb);
}

TEST_F(SvgPictureWriterTest, ALineRunsThroughItsPointsWithRoundEnds)
{
    SvgPictureWriter writer({0, 0, 60, 40});
    // Dividing each byte by 255 must survive the way back to hexadecimal, so the stroke is looked
    // for as exactly #35B6F0.
    writer.AddLine({{10, 10}, {40, 10}, {40, 30}}, 10, {0x35 / 255.0f, 0xB6 / 255.0f, 0xF0 / 255.0f, 1});
    // With round ends a single point could show as a dot of width 10; it must add no element at
    // all.
    writer.AddLine({{5, 35}}, 10, {1, 0, 0, 1});
    const std::string svg = writer.Text();
    EXPECT_NE(svg.find("stroke=\"#35B6F0\""), std::string::npos) << svg;
    EXPECT_EQ(Count(svg, "<polyline"), 1u) << "one point is no line";

    const Picture picture = RenderSvg(svg);
    // The line reaches 5 to each side of its path. (6.5, 10) and (40, 33.5) lie beyond the end
    // points but inside their round ends, and (43, 7) is about 4.2 from the turn at (40, 10). The
    // points checked next are about 6.4 from the start and from the turn, which only square ends
    // or a sharp corner would cover.
    for (const auto& [x, y] : {std::pair{25.0, 10.0}, {40.0, 20.0}, {6.5, 10.0}, {40.0, 33.5}, {43.0, 7.0}})
        EXPECT_EQ(picture.At(x, y), 0x35B6F0) << x << ", " << y;
    // Round: the corners of the end and of the turn's outside stay clear.
    for (const auto& [x, y] : {std::pair{5.5, 5.5}, {44.5, 5.5}})
        EXPECT_LT(picture.AlphaAt(x, y), 128) << x << ", " << y;
}

TEST_F(SvgPictureWriterTest, RefusesArtItCannotHold)
{
    // Each reason need only occur somewhere in the message. For the unclosed element at the end,
    // just the element's name is asked for, which leaves the rest of the wording open.
    const std::pair<std::string, std::string> cases[] = {
        {"<g/>", "<g> is no SVG document"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", "no viewBox"},
        {"<svg viewBox=\"0 0 1 1\"><style>#a { fill: red }</style></svg>", "a style sheet cannot be inlined"},
        {"<svg viewBox=\"0 0 1 1\"><rect></svg>", "rect"},
    };
    for (const auto& [text, why] : cases) {
        // A new writer for each case keeps one refusal from influencing the next.
        SvgPictureWriter writer({0, 0, 10, 10});
        const std::string art = Art("bad", text);
        const std::optional<std::string> error = writer.AddImage(ImageItem(0, 0, 10, 10), art);
        // An assertion that stops the test, because the lines below dereference the error.
        ASSERT_NE(error, std::nullopt) << text;
        EXPECT_THAT(*error, StartsWith(art + ": ")) << text;
        EXPECT_THAT(*error, HasSubstr(why)) << text;
    }
    SvgPictureWriter writer({0, 0, 10, 10});
    EXPECT_EQ(writer.AddImage(ImageItem(0, 0, 10, 10), folder + "/none.svg"),
              folder + "/none.svg: cannot be read: no such file or directory");
}

} // namespace
} // namespace Rillway::Testing
