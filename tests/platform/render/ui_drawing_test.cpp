/*
 * Draws UI widgets through the renderer and checks single pixels of the resulting picture against
 * what the layout, the fill, the gradient or the text should give. A test opens a window of a
 * chosen size, builds a camera and a canvas, adds widgets, takes a picture with frame() and
 * compares it with the rectangle from engine.ui().screenRect(). Layout counts from the bottom left
 * and pictures from the top left, so the checks flip y as height - 1 - y. Sizes are in units of a
 * 720-high screen: in a 400x300 window one unit is 300 / 720 = 0.417 pixels.
 */
#include "platform/core/ui.h"
#include "platform/core/ui_gradient.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

namespace qt {
namespace {

using test::Rgb;

// Makes an opaque texture of one colour, four bytes a texel, row after row. Callers change single
// texels afterwards by writing into rgba.
std::shared_ptr<Texture> solidTexture(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Without mipmaps the texture is read at its full size, so the exact colour checks meet no
    // averaged texels.
    t->mipmaps = false;
    for (int i = 0; i < w * h; ++i)
        t->rgba.insert(t->rgba.end(), {r, g, b, 255});
    return t;
}

// Adds a canvas and short widget builders to the render fixture. A test calls open() first, then
// build(), then widget().
class UiDrawingTest : public test::RenderFixture {
  protected:
    // The camera clears to one colour, black in these tests, so a pixel that no widget covers
    // reads {0, 0, 0}.
    void build() {
        camera("view", 0, Camera::Clear::SolidColor);
        canvas = engine.createObject("Canvas");
        canvas->add<Canvas>();
    }
    Object* widget(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                   Vec2 size, Object* parent = nullptr) {
        // Without a parent the widget goes under the canvas, which is null until build() has run.
        Object* o = engine.createObject(name, parent ? parent : canvas);
        auto* rt = o->add<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    Image* image(Object* o, const Vec4& color) {
        auto* i = o->add<Image>();
        i->color = color;
        return i;
    }
    // Pixels just inside a screen rect (origin bottom left) all show `inside`; just outside, not.
    void expectDrawnAt(const test::PngImage& shot, const ScreenRect& r, Rgb inside) {
        // Samples sit 2 pixels inside and 3 pixels outside the edges, so rounding a fractional
        // edge to whole pixels cannot turn a check over. For a left edge at 116.67 the inside
        // sample is column 118 and the outside one column 113.
        const int h = shot.height;
        // The layout's y grows upwards and the picture's rows grow downwards: at a height of 300,
        // y = 0 is row 299.
        auto at = [&](float x, float y) { return shot.pixel(int(x), h - 1 - int(y)); };
        const float in = 2, out = 3;
        EXPECT_EQ(at(r.x + in, r.y + in), inside);
        EXPECT_EQ(at(r.x + r.width - in, r.y + r.height - in), inside);
        EXPECT_EQ(at(r.center().x, r.center().y), inside);
        // An outside sample is taken only where it falls within the picture, as a widget may touch
        // the window's border.
        if (r.x - out >= 0) {
            EXPECT_NE(at(r.x - out, r.center().y), inside);
        }
        if (r.x + r.width + out < float(shot.width)) {
            EXPECT_NE(at(r.x + r.width + out, r.center().y), inside);
        }
        if (r.y - out >= 0) {
            EXPECT_NE(at(r.center().x, r.y - out), inside);
        }
        if (r.y + r.height + out < float(h)) {
            EXPECT_NE(at(r.center().x, r.y + r.height + out), inside);
        }
    }

    Object* canvas = nullptr;
};

// The canvas matches the shorter side: from 4:3 to 21:9 a corner widget keeps its size in
// reference units of the height and its distance from its corner, a stretched bar spans the
// width, and what is drawn is where the layout says.
TEST_F(UiDrawingTest, WidgetsAreDrawnWhereTheLayoutPutsThemFrom4x3To21x9) {
    struct Case {
        const char* name;
        int width, height;
    };
    // At 960x720 and 1280x720 one unit is one pixel. At 1260x540 it is 0.75, so the 200x100 corner
    // widget becomes 150x75 and its margin of 20 becomes 15.
    const Case cases[] = {{"4:3", 960, 720}, {"16:9", 1280, 720}, {"21:9", 1260, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.width, c.height);
        build();
        Object* corner = widget("Corner", {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});
        image(corner, {1, 0, 0, 1});
        // With its anchors at both sides, the bar's sizeDelta.x is added to the parent's width:
        // -40 leaves 20 units free at each end. At 1260x540 that makes 1260 - 40 * 0.75 = 1230
        // pixels.
        Object* bar = widget("Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 50});
        image(bar, {0, 1, 0, 1});
        Object* middle = widget("Middle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        image(middle, {0, 0, 1, 1});
        const test::PngImage shot = frame();

        const float scale = float(c.height) / 720;
        const ScreenRect cornerRect = engine.ui().screenRect(*corner);
        EXPECT_NEAR(cornerRect.height, 100 * scale, 0.01f);
        EXPECT_NEAR(cornerRect.x + cornerRect.width, float(c.width) - 20 * scale, 0.01f);
        const ScreenRect barRect = engine.ui().screenRect(*bar);
        EXPECT_NEAR(barRect.width, float(c.width) - 40 * scale, 0.01f);
        expectDrawnAt(shot, cornerRect, {255, 0, 0});
        expectDrawnAt(shot, barRect, {0, 255, 0});
        expectDrawnAt(shot, engine.ui().screenRect(*middle), {0, 0, 255});
        // Ends this case's window and scene before the next open(). GoogleTest calls TearDown
        // again after the body, so the fixture's TearDown has to bear a second call in a row.
        TearDown();
    }
}

// One image runs through all the cases, so each frame also shows that a changed method or amount
// replaces the one before. Every case samples one point on the filled side and one on the empty
// side.
TEST_F(UiDrawingTest, FillAmountsCutTheImageAlongTheirMethod) {
    open(400, 300);
    build();
    struct Case {
        const char* name;
        Image::FillMethod method;
        float fill;
        // Fractions count from the bottom left. A quarter turn clockwise from the top fills the
        // top right, so (0.75, 0.8) is drawn and (0.25, 0.8) is not; three quarters leave just the
        // top left empty.
        Vec2 filledAt, emptyAt; // fractions of the image
    };
    const Case cases[] = {
        {"horizontal from the left", Image::FillMethod::Horizontal, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        {"vertical from the bottom", Image::FillMethod::Vertical, 0.6f, {0.5f, 0.55f}, {0.5f, 0.65f}},
        {"radial clockwise from the top", Image::FillMethod::Radial360, 0.25f, {0.75f, 0.8f}, {0.25f, 0.8f}},
        {"radial three quarters", Image::FillMethod::Radial360, 0.75f, {0.25f, 0.3f}, {0.25f, 0.7f}},
    };
    // 400 units are 166.7 pixels here, so the image lies wholly inside the 400x300 window.
    Object* o = widget("Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    Image* fill = image(o, {1, 1, 0, 1});
    fill->type = Image::Type::Filled;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill->fillMethod = c.method;
        fill->setFillAmount(c.fill);
        const test::PngImage shot = frame();
        const ScreenRect r = engine.ui().screenRect(*o);
        auto at = [&](Vec2 f) {
            return shot.pixel(int(r.x + f.x * r.width), shot.height - 1 - int(r.y + f.y * r.height));
        };
        // The parentheses around Rgb{...} are needed: the preprocessor would take the commas
        // between the braces as separators of macro arguments.
        EXPECT_EQ(at(c.filledAt), (Rgb{255, 255, 0}));
        EXPECT_EQ(at(c.emptyAt), (Rgb{0, 0, 0}));
    }
    // An amount of 0 must draw nothing at all, not even a thin line, so the clear colour is the
    // one colour left.
    fill->setFillAmount(0);
    const test::PngImage empty = frame();
    EXPECT_EQ(empty.distinctColours(), 1);
}

// Nine-slice: the border keeps its size while the panel grows; the middle stretches.
TEST_F(UiDrawingTest, SlicedImagesKeepTheirBorders) {
    open(400, 300);
    build();
    // A blue sprite with a red frame 4 texels wide: a texel turns red when its distance to the
    // nearest side is below 4. Texel (3, 8) is red and (4, 8) stays blue.
    auto sprite = solidTexture(16, 16, 0, 0, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (std::min({x, y, 15 - x, 15 - y}) < 4) {
                std::uint8_t* p = &sprite->rgba[std::size_t(y * 16 + x) * 4];
                p[0] = 255, p[2] = 0;
            }
    // 480x240 units are 200x100 pixels, far from the sprite's square shape, so a plain stretch
    // would make the side borders wider than the top ones.
    Object* o = widget("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 240});
    Image* panel = image(o, {1, 1, 1, 1});
    panel->sprite = sprite;
    panel->type = Image::Type::Sliced;
    panel->sliceBorder = 16; // reference units on screen: 16 * 300 / 720 = 6.7 pixels
    const test::PngImage shot = frame();
    const ScreenRect r = engine.ui().screenRect(*o);
    // The panel's top edge as a picture row: it ends at y = 200, which gives about row 99. A
    // sample 3 pixels in lies within the 6.7-pixel border, and one 12 pixels in lies past it.
    const int top = shot.height - 1 - int(r.y + r.height);
    EXPECT_EQ(shot.pixel(int(r.x) + 3, top + 3), (Rgb{255, 0, 0})) << "corner";
    EXPECT_EQ(shot.pixel(int(r.center().x), top + 3), (Rgb{255, 0, 0})) << "top edge";
    EXPECT_EQ(shot.pixel(int(r.x) + 12, top + 12), (Rgb{0, 0, 255})) << "the middle starts past the border";
    EXPECT_EQ(shot.pixel(int(r.center().x), int(shot.height / 2)), (Rgb{0, 0, 255}));
}

// Text is drawn inside its rectangle, to the side its alignment names.
TEST_F(UiDrawingTest, TextSitsInItsRectByItsAlignment) {
    open(400, 300);
    build();
    Object* o = widget("Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 120});
    auto* text = o->add<Text>();
    text->text = "Hello";
    text->fontSize = 60;
    // The rectangle is read once, before the first frame, because changing the alignment moves the
    // text and not its box. 800x120 units make about 333x50 pixels, from x = 33 and y = 125.
    const ScreenRect r = engine.ui().screenRect(*o);
    struct Case {
        Text::Align align;
        const char* name;
    };
    // Starting at -1 lets the first case pass the comparison below: it asks for more than 19, and
    // the box itself starts at 33.
    int previousLeft = -1;
    for (const Case& c : {Case{Text::Align::Left, "left"}, Case{Text::Align::Center, "center"},
                          Case{Text::Align::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        text->alignment = c.align;
        const test::PngImage shot = frame();
        // The bounds start inside out, so the first bright pixel sets all four. If none is found,
        // right stays -1 and the assertion after the loops stops the test.
        int left = shot.width, right = -1, top = shot.height, bottom = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (shot.pixel(x, y).r > 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "nothing drawn";
        EXPECT_GE(left, int(r.x));
        EXPECT_LE(right, int(r.x + r.width));
        // The rows are flipped, so the box's upper edge, y + height = 175, becomes row 125 and its
        // lower edge, y = 125, becomes row 175.
        EXPECT_GT(top, shot.height - int(r.y + r.height));
        EXPECT_LT(bottom, shot.height - int(r.y));
        EXPECT_GT(left, previousLeft + 20) << "each alignment moves the text right";
        if (c.align == Text::Align::Left) {
            EXPECT_LT(left, int(r.x) + 10);
        }
        if (c.align == Text::Align::Right) {
            EXPECT_GT(right, int(r.x + r.width) - 10);
        }
        previousLeft = left;
    }
}

// A raw image shows any texture, and shows it anew when its pixels change (video frames).
TEST_F(UiDrawingTest, RawImagesShowTheirTextureAndItsNewFrames) {
    open(400, 300);
    build();
    auto video = solidTexture(2, 1, 255, 0, 0);
    // Bytes 4 and 5 are the red and green of the second texel.
    video->rgba[4] = 0, video->rgba[5] = 255; // right half green
    video->mipmaps = false;
    Object* o = widget("Video", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* raw = o->add<RawImage>();
    raw->texture = video;
    test::PngImage shot = frame();
    // Each texel covers 200 columns, so columns 20 and 380 are far from the seam at 200, where
    // filtering could mix the two colours.
    EXPECT_EQ(shot.pixel(20, 150), (Rgb{255, 0, 0}));
    EXPECT_EQ(shot.pixel(380, 150), (Rgb{0, 255, 0}));

    video->rgba = {0, 0, 255, 255, 255, 255, 255, 255};
    // The texture object and its size stay the same when the pixels are replaced, so the raised
    // version is what marks them as new.
    ++video->version;
    shot = frame();
    EXPECT_EQ(shot.pixel(20, 150), (Rgb{0, 0, 255}));
    EXPECT_EQ(shot.pixel(380, 150), (Rgb{255, 255, 255}));

    raw->color = {1, 1, 1, 0}; // hidden by its alpha, as the promo popup does while loading
    shot = frame();
    EXPECT_EQ(shot.distinctColours(), 1);
}

// The kill counter's pop: a widget's scale draws it larger about its pivot, children with it.
TEST_F(UiDrawingTest, AWidgetsScaleGrowsItsDrawingAboutItsPivot) {
    open(400, 300);
    build();
    Object* icon = widget("Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {120, 120});
    image(icon, {1, 0, 0, 1});
    const ScreenRect r = engine.ui().screenRect(*icon);
    // A point a quarter of the size beyond the top right corner. The icon spans 50 pixels from
    // (200, 150), so the point is 62.5 pixels from the pivot: outside at scale 1, inside at scale
    // 1.5, where the icon reaches 75.
    const int x = int(r.x + r.width * 1.25f), y = 299 - int(r.y + r.height * 1.25f);
    EXPECT_EQ(frame().pixel(x, y), (Rgb{0, 0, 0}));
    icon->setLocalScale({1.5f, 1.5f, 1});
    const test::PngImage shot = frame();
    EXPECT_EQ(shot.pixel(x, y), (Rgb{255, 0, 0})) << "grown up and right from its bottom-left pivot";
    // This pixel lies 3 columns left of the pivot. Growth about the icon's centre would reach
    // column 187 and cover it.
    EXPECT_EQ(shot.pixel(int(r.x) - 3, 299 - int(r.y) - 3), (Rgb{0, 0, 0})) << "the pivot stays put";
    EXPECT_EQ(engine.ui().screenRect(*icon).width, r.width) << "the layout does not change";
}

// The looks are set on the button directly, without any touch. The button's colour multiplies the
// image's white, so half grey gives 127.5, and the tolerance of 1 takes either rounding.
TEST_F(UiDrawingTest, ButtonsShowTheirPressedAndDisabledLooks) {
    open(400, 300);
    build();
    Object* o = widget("Fire", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    image(o, {1, 1, 1, 1});
    auto* button = o->add<Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->disabledColor = {1, 1, 1, 0.5f};
    EXPECT_EQ(frame().pixel(200, 150), (Rgb{255, 255, 255}));
    button->pressed = true;
    EXPECT_NEAR(frame().pixel(200, 150).g, 128, 1);
    // The press is cleared before the button is disabled because both looks come out near 128: a
    // press left on could hide a missing disabled look.
    button->pressed = false;
    button->setEnabled(false);
    EXPECT_NEAR(frame().pixel(200, 150).g, 128, 1) << "half transparent over black";
}

// The tolerance of 4 covers samples that lie a little inside a corner: at column 1 of 400 a
// gradient has already moved by about 1 of 255.
void expectNear(Rgb got, Rgb want, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, want.r, 4);
    EXPECT_NEAR(got.g, want.g, 4);
    EXPECT_NEAR(got.b, want.b, 4);
}

// Gradients are coloured per vertex: corners take their colours, the middle the blend, on
// images and raw images alike; a four-corner middle is the mean of all four corners.
TEST_F(UiDrawingTest, GradientsColourImagesCornerToCorner) {
    open(400, 300);
    build();
    Object* o = widget("Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    image(o, {1, 1, 1, 1});
    auto* linear = o->add<Gradient>();
    linear->color1 = {1, 0, 0, 1};
    linear->color2 = {0, 0, 1, 1};
    test::PngImage shot = frame();
    expectNear(shot.pixel(1, 150), {255, 0, 0}, "left");
    expectNear(shot.pixel(398, 150), {0, 0, 255}, "right");
    expectNear(shot.pixel(200, 150), {128, 0, 128}, "middle");
    // The angle turns the gradient's direction from left to right into bottom to top. Row 298 is
    // near the bottom of the picture, so it shows color1.
    linear->angle = 90;
    shot = frame();
    expectNear(shot.pixel(200, 298), {255, 0, 0}, "bottom, at 90 degrees");
    expectNear(shot.pixel(200, 1), {0, 0, 255}, "top, at 90 degrees");

    o->get<Image>()->color = {1, 1, 1, 0.5f}; // the graphic's own colour still applies
    shot = frame();
    expectNear(shot.pixel(200, 1), {0, 0, 128}, "half transparent over black");

    // Both components go, so that the raw image is then the object's one graphic and the corner
    // gradient its one gradient.
    engine.destroy(linear);
    engine.destroy(o->get<Image>());
    frame(); // destroys take effect at the end of the frame
    // White texels leave the gradient's colours unchanged when the two are multiplied.
    o->add<RawImage>()->texture = solidTexture(2, 2, 255, 255, 255);
    auto* corners = o->add<CornerGradient>();
    corners->topLeft = {1, 0, 0, 1};
    corners->topRight = {0, 1, 0, 1};
    corners->bottomRight = {0, 0, 1, 1};
    corners->bottomLeft = {1, 1, 1, 1};
    shot = frame();
    expectNear(shot.pixel(1, 1), {255, 0, 0}, "top left");
    expectNear(shot.pixel(398, 1), {0, 255, 0}, "top right");
    expectNear(shot.pixel(398, 298), {0, 0, 255}, "bottom right");
    expectNear(shot.pixel(1, 298), {255, 255, 255}, "bottom left");
    // Each channel is 255 in two corners, so the mean is 127.5. A quad of just two triangles would
    // blend two opposite corners here, giving {128, 0, 128} or {128, 255, 128}.
    expectNear(shot.pixel(200, 150), {128, 128, 128}, "middle: the mean of the four");
}

// A title reads as one gradient: it spans the laid-out line, not the wider box, and costs no
// draw call of its own.
TEST_F(UiDrawingTest, ATextGradientRunsAcrossTheWholeLineInTheSameBatch) {
    open(400, 300);
    build();
    Object* o = widget("Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    auto* text = o->add<Text>();
    text->text = "IIIIIIII";
    text->fontSize = 100;
    // A second, plain widget in the bottom left corner gives the text something to share a batch
    // with. It is 25 pixels high, so it stays clear of row 150, which is scanned below.
    Object* flat = widget("Flat", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {60, 60});
    image(flat, {0, 1, 0, 1});
    frame();
    // The count is that of the frame just drawn, so it has to be read before the gradient is added
    // and the next frame replaces it.
    const int plainDrawCalls = renderer->stats().drawCalls;

    auto* g = o->add<Gradient>();
    g->color1 = {1, 0, 0, 1};
    g->color2 = {0, 0, 1, 1};
    const test::PngImage shot = frame();
    EXPECT_EQ(renderer->stats().drawCalls, plainDrawCalls);
    int left = shot.width, right = -1;
    for (int x = 0; x < shot.width; ++x) {
        const Rgb p = shot.pixel(x, 150);
        // Red and blue add up to about 255 anywhere along the gradient, so this sum finds the
        // letters whatever their colour and skips their faint edges.
        if (p.r + p.b > 200) left = std::min(left, x), right = std::max(right, x);
    }
    ASSERT_GT(right, left + 60) << "the line is drawn";
    // One pixel in from each end avoids the soft edge of the letters. If the gradient ran over the
    // 375-pixel box, a line narrower than the box would miss the pure colour at one end or both.
    const Rgb first = shot.pixel(left + 1, 150), last = shot.pixel(right - 1, 150);
    EXPECT_GT(first.r, 215) << "the first letter starts red";
    EXPECT_LT(first.b, 40);
    EXPECT_GT(last.b, 215) << "the last letter ends blue";
    EXPECT_LT(last.r, 40);
}

} // namespace
} // namespace qt

namespace qt {
namespace {

// A floating bar 10 m ahead, drawn with the camera that sees its layer and hidden by what is nearer.
TEST_F(UiDrawingTest, WorldSpaceCanvasesFloatInTheSceneFacingTheCamera) {
    open(400, 300);
    Camera* view = camera("view", 0, Camera::Clear::SolidColor);
    Object* bar = engine.createObject("HealthBar");
    bar->setPosition({1, 0, 10});
    auto* c = bar->add<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    c->size = {200, 40};
    // 200x40 units at 0.01 m make a bar of 2 x 0.4 m about (1, 0, 10), from x = 0 to 2. Half
    // filled it is red up to x = 1, and y = 0.4 lies above its top at 0.2.
    c->metresPerUnit = 0.01f;
    Object* back = engine.createObject("Back", bar);
    auto* backRect = back->add<RectTransform>();
    backRect->anchorMin = {0, 0};
    backRect->anchorMax = {1, 1};
    backRect->sizeDelta = {0, 0};
    back->add<Image>()->color = {0, 0, 1, 1};
    // Created after Back with the same rectangle, Fill is drawn over it, and Back shows through
    // where Fill is empty.
    Object* fill = engine.createObject("Fill", bar);
    auto* fillRect = fill->add<RectTransform>();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->sizeDelta = {0, 0};
    auto* fillImage = fill->add<Image>();
    fillImage->color = {1, 0, 0, 1};
    fillImage->type = Image::Type::Filled;
    fillImage->setFillAmount(0.5f);

    test::PngImage shot = frame();
    EXPECT_EQ(pixelAt(shot, *view, {0.5f, 0, 10}), (Rgb{255, 0, 0})) << "the filled left half";
    EXPECT_EQ(pixelAt(shot, *view, {1.5f, 0, 10}), (Rgb{0, 0, 255})) << "the empty right half";
    EXPECT_EQ(pixelAt(shot, *view, {1, 0.4f, 10}), (Rgb{0, 0, 0})) << "above the bar";

    place(test::squareMesh(4, {0, 1, 0, 1}), {1, 0, 5}); // a wall between the camera and the bar
    shot = frame();
    EXPECT_EQ(pixelAt(shot, *view, {0.5f, 0, 10}), (Rgb{0, 255, 0}));

    // In front of the wall the bar's red half would cover the sampled point, so green there shows
    // that the mask hid it, not the wall's depth.
    bar->setPosition({1, 0, 4}); // in front of the wall again
    bar->layer = 9;
    // Clears bit 9 and keeps every other layer. Just the canvas object's layer was changed, so its
    // children must go with it.
    view->cullingMask = ~(1u << 9);
    shot = frame();
    EXPECT_EQ(pixelAt(shot, *view, {0.5f, 0, 4}), (Rgb{0, 255, 0})) << "a camera draws only its layers";
}

// Drawn far below its size, a texture reads from its mip chain, which the cache builds itself:
// a fine black and white checker averages to grey, at every size of an odd-sided texture too.
TEST_F(UiDrawingTest, AShrunkenTextureShowsTheMeanOfItsTexels) {
    open(200, 200);
    build();
    for (const int side : {64, 61}) {
        SCOPED_TRACE(side);
        auto checker = std::make_shared<Texture>();
        checker->width = checker->height = side;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const std::uint8_t v = (x + y) % 2 ? 255 : 0;
                checker->rgba.insert(checker->rgba.end(), {v, v, v, 255});
            }
        // 14 units are 3.9 pixels in a 200-pixel window, so one pixel stands for about 16 texels
        // in each direction. Reading single texels would give black or white instead of grey.
        Object* o = widget("Checker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
        image(o, {1, 1, 1, 1})->sprite = checker;
        const test::PngImage shot = frame();
        const Rgb mid = shot.pixel(100, 100);
        EXPECT_NEAR(mid.r, 128, 24);
        EXPECT_EQ(mid.r, mid.g);
        // Hides this checker so the next size is not drawn over it in the same place.
        o->setActive(false);
    }
}

} // namespace
} // namespace qt
