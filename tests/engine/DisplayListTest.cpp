/*
 * Exercises the display tree in two layers. The plain tests build stages and sprites in memory and
 * check parenting, event delivery, priorities and per-frame calls without drawing. The fixture
 * tests render a stage through a real GL renderer and read single pixels back, which shows how
 * order, transforms, alpha, overlays and caches combine. Viewport tests check the fitting
 * arithmetic first and then its effect on a drawn node.
 */
#include "Headless.hpp"

#include "hx/Function.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Bitmap.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/Sprite.hpp"
#include "openfl/display/Stage.hpp"
#include "openfl/display/Viewport.hpp"
#include "openfl/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace openfl;

namespace {

// Builds a listener that appends "tag:type" to the log. The log is captured by reference, so it
// must outlive every dispatch that can reach the listener; the tag is copied, so temporaries are
// fine.
hx::Dynamic recorder(std::vector<std::string>& log, std::string tag) {
    return hx::function([&log, tag](hx::Args args) {
        auto* event = args[0].as<Event>();
        log.push_back(tag + ":" + event->type.str());
        return hx::Dynamic();
    });
}

TEST(DisplayList, AddedToStageRunsInsideAddChild) {
    hx::Ref<Stage> stage = hx::make<Stage>(100, 100);
    hx::Ref<Sprite> main = hx::make<Sprite>();
    bool returned = false, ranInside = false;
    Stage* seenStage = nullptr;
    main->addEventListener(Event::ADDED_TO_STAGE, hx::function([&](hx::Args) {
                               // The flag is still false while addChild runs, so ranInside proves
                               // the event is sent synchronously and not queued for a later frame.
                               ranInside = !returned;
                               seenStage = main->get_stage();
                               return hx::Dynamic();
                           }));
    stage->addChild(main);
    returned = true;
    EXPECT_TRUE(ranInside);
    EXPECT_EQ(seenStage, stage.get());
}

TEST(DisplayList, StageEventsReachAWholeSubtreeOnlyWhenItJoinsTheStage) {
    std::vector<std::string> log;
    hx::Ref<Stage> stage = hx::make<Stage>(100, 100);
    hx::Ref<Sprite> parent = hx::make<Sprite>(), child = hx::make<Sprite>();
    parent->addEventListener(Event::ADDED_TO_STAGE, recorder(log, "parent"));
    child->addEventListener(Event::ADDED_TO_STAGE, recorder(log, "child"));
    child->addEventListener(Event::REMOVED_FROM_STAGE, recorder(log, "child"));
    // Neither sprite is on a stage yet, so joining a parent alone must send nothing.
    parent->addChild(child);
    EXPECT_TRUE(log.empty());
    stage->addChild(parent);
    stage->removeChild(parent);
    // The parent hears of it before its child. The parent's own removal is missing because only
    // the child listens for that event.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:addedToStage", "child:addedToStage", "child:removedFromStage"}));
    EXPECT_EQ(child->get_stage(), nullptr);
    // Removing the parent detaches the subtree as a whole: the child loses its stage but keeps its
    // parent.
    EXPECT_EQ(child->get_parent(), parent.get());
}

TEST(DisplayList, ChildListKeepsOneParentAndOrder) {
    hx::Ref<Sprite> a = hx::make<Sprite>(), b = hx::make<Sprite>();
    hx::Ref<Sprite> x = hx::make<Sprite>(), y = hx::make<Sprite>(), z = hx::make<Sprite>();
    a->addChild(x);
    a->addChild(y);
    a->addChild(z);
    a->addChild(x); // re-adding moves to the top
    // The list goes from x, y, z to y, z, x, so x is counted once and its index is 2.
    EXPECT_EQ(a->getChildIndex(x), 2);
    EXPECT_EQ(a->getChildAt(0).get(), y.get());
    b->addChild(y); // taken from its old parent
    EXPECT_EQ(a->get_numChildren(), 2);
    EXPECT_EQ(y->get_parent(), b.get());
    // Inserting also takes the child from its current parent, so b ends up empty without an
    // explicit removal.
    a->addChildAt(y, 0);
    EXPECT_EQ(b->get_numChildren(), 0);
    EXPECT_EQ(a->getChildIndex(y), 0);
    // x belongs to a, so b has nothing to remove and returns a null reference; a keeps its child.
    EXPECT_FALSE(b->removeChild(x));
    EXPECT_TRUE(a->contains(x));
    EXPECT_FALSE(a->contains(b));
}

TEST(DisplayList, EnterFrameReachesEveryNodeWithTheElapsedTime) {
    struct Counter : Sprite {
        std::vector<int>* log;
        explicit Counter(std::vector<int>* l) : log(l) {}
        void enterFrame(int deltaTime) override {
            log->push_back(deltaTime);
            // The base call passes the frame on to the children and sends the enterFrame event.
            // Without it the inner counter and the listener would get nothing.
            Sprite::enterFrame(deltaTime);
        }
    };
    std::vector<int> calls;
    hx::Ref<Stage> stage = hx::make<Stage>(100, 100);
    hx::Ref<Sprite> outer = hx::make<Counter>(&calls);
    outer->addChild(hx::make<Counter>(&calls));
    stage->addChild(outer);
    std::vector<std::string> events;
    // Kept in a variable because removal has to be given the same function value that was added; a
    // second recorder call would make a different one.
    hx::Dynamic listener = recorder(events, "outer");
    outer->addEventListener(Event::ENTER_FRAME, listener);
    stage->enterFrame(16);
    outer->removeEventListener(Event::ENTER_FRAME, listener);
    stage->enterFrame(17);
    // Two nodes times two frames gives four calls. The listener was removed between the frames, so
    // it logged only the first.
    EXPECT_EQ(calls, (std::vector<int>{16, 16, 17, 17}));
    EXPECT_EQ(events, std::vector<std::string>{"outer:enterFrame"});
}

TEST(DisplayList, KeyListenersOnTheStageGetTheKeyCode) {
    hx::Ref<Stage> stage = hx::make<Stage>(100, 100);
    std::vector<int> codes;
    hx::Dynamic listener = hx::function([&](hx::Args args) {
        codes.push_back(args[0].as<KeyboardEvent>()->keyCode);
        return hx::Dynamic();
    });
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener);
    stage->addEventListener(KeyboardEvent::KEY_DOWN, listener); // held once
    EXPECT_TRUE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
    stage->dispatchEvent(hx::make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 65));
    stage->dispatchEvent(hx::make<KeyboardEvent>(KeyboardEvent::KEY_UP, 65));
    stage->removeEventListener(KeyboardEvent::KEY_DOWN, listener);
    stage->dispatchEvent(hx::make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, 66));
    // One entry shows three things: the double registration counts once, KEY_UP does not reach a
    // KEY_DOWN listener, and key 66 came after the removal.
    EXPECT_EQ(codes, std::vector<int>{65});
    EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
}

TEST(DisplayList, ListenersRunByPriorityThenInOrderAdded) {
    hx::Ref<Sprite> sprite = hx::make<Sprite>();
    std::vector<std::string> log;
    // Priority 5 goes ahead of both zeros although it was added second; the two zeros keep the
    // order they were added in.
    sprite->addEventListener("ping", recorder(log, "late"), false, 0);
    sprite->addEventListener("ping", recorder(log, "early"), false, 5);
    sprite->addEventListener("ping", recorder(log, "last"), false, 0);
    sprite->dispatchEvent(hx::make<Event>("ping"));
    EXPECT_EQ(log, (std::vector<std::string>{"early:ping", "late:ping", "last:ping"}));
}

TEST(DisplayList, AlphaIsKeptWithinRange) {
    hx::Ref<Sprite> sprite = hx::make<Sprite>();
    // The setter returns the value it stored, so the clamping shows directly. Tiny values above
    // zero must stay as they are and not be rounded to 0.
    EXPECT_EQ(sprite->set_alpha(1.25), 1.0);
    EXPECT_EQ(sprite->set_alpha(-1), 0.0);
    EXPECT_EQ(sprite->set_alpha(1e-9), 1e-9);
}

TEST(DisplayList, LibCurrentIsTheStagesFirstChild) {
    hx::Ref<Stage> stage = hx::make<Stage>(640, 480);
    Lib::setStage(stage);
    ASSERT_NE(Lib::get_current(), nullptr);
    EXPECT_EQ(Lib::get_current()->get_stage(), stage.get());
    EXPECT_EQ(stage->getChildAt(0).get(), Lib::get_current());
    EXPECT_EQ(Lib::get_stage()->get_stageWidth(), 640);
    // Lib holds the stage globally, so it is cleared here to keep later tests from seeing it.
    // Clearing also takes the current sprite off the old stage.
    Lib::setStage(nullptr);
    EXPECT_EQ(Lib::get_current(), nullptr);
    EXPECT_EQ(stage->get_numChildren(), 0);
}

// Gives each test a fresh renderer and a black 200 × 100 stage, while the window and GL context
// are shared by the whole binary. Members are destroyed in reverse order, so the stage and its
// nodes go before the renderer.
class DisplayListDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: the renderer needs the GL context that the application creates.
        testing_engine::application();
        renderer = std::make_unique<OpenGLRenderer>();
        stage = hx::make<Stage>(200, 100, 0xFF000000);
    }
    uint32_t pixel(int x, int y) { return renderer->readPixels(x, y, 1, 1)->getPixel32(0, 0); }
    // Makes a 20 × 20 single-colour bitmap, so a square placed at x covers columns x to x + 19.
    hx::Ref<Bitmap> square(uint32_t color, double x, double y) {
        hx::Ref<Bitmap> b = hx::make<Bitmap>(hx::make<BitmapData>(20, 20, true, color));
        b->x = x;
        b->y = y;
        return b;
    }

    std::unique_ptr<OpenGLRenderer> renderer;
    hx::Ref<Stage> stage;
};

TEST_F(DisplayListDrawing, ChildOrderIsDrawOrder) {
    hx::Ref<Bitmap> red = square(0xFFFF0000, 0, 0), green = square(0xFF00FF00, 10, 10);
    stage->addChild(red);
    stage->addChild(green);
    stage->renderFrame(*renderer);
    EXPECT_EQ(pixel(15, 15), 0xFF00FF00u);
    // Adding red again moves it to the top. The squares overlap from 10 to 19, so (15, 15) turns
    // red while (25, 25) belongs to green alone.
    stage->addChild(red);
    stage->renderFrame(*renderer);
    EXPECT_EQ(pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(pixel(25, 25), 0xFF00FF00u);
}

TEST_F(DisplayListDrawing, OverlayDrawsOverLaterNodesWithItsAncestorsTransform) {
    hx::Ref<Sprite> main = hx::make<Sprite>(), cached = hx::make<Sprite>();
    main->x = 10;
    main->set_alpha(0.5);
    hx::Ref<Bitmap> counter = square(0xFFFFFFFF, 0, 0), inCache = square(0xFF0000FF, 100, 0);
    counter->overlay = inCache->overlay = true;
    main->addChild(counter);
    cached->cacheAsBitmap = true;
    cached->addChild(inCache);
    stage->addChild(main);
    stage->addChild(cached);
    stage->addChild(square(0xFFFF0000, 0, 0)); // put on the stage later, as a video is
    stage->addChild(square(0xFFFF0000, 100, 0));
    stage->renderFrame(*renderer);
    // The counter sits at x = 10 through its parent, covering columns 10 to 29. At half alpha over
    // red, the red channel stays 255 and blue rises to about 128.
    const uint32_t blended = pixel(15, 5);
    EXPECT_NEAR(static_cast<int>(blended >> 16 & 255), 255, 2) << "half white over red";
    EXPECT_NEAR(static_cast<int>(blended & 255), 128, 2);
    EXPECT_EQ(pixel(5, 5), 0xFFFF0000u) << "the overlay keeps its parent's offset";
    EXPECT_EQ(pixel(105, 5), 0xFF0000FFu) << "an overlay under a cached node still goes on top";

    main->visible = false;
    stage->renderFrame(*renderer);
    EXPECT_EQ(pixel(15, 5), 0xFFFF0000u) << "hidden with its parent";
}

TEST_F(DisplayListDrawing, TransformAlphaAndVisibilityPassDown) {
    hx::Ref<Sprite> group = hx::make<Sprite>();
    group->x = 50;
    group->scaleX = group->scaleY = 2;
    group->set_alpha(0.5);
    hx::Ref<Bitmap> white = square(0xFFFFFFFF, 10, 0);
    group->addChild(white);
    stage->addChild(group);
    stage->renderFrame(*renderer);
    // The square's left edge is at 50 + 2 × 10 = 70 and it is 40 pixels wide and high. Column 69
    // is therefore still background, and (109, 39) is its last pixel.
    EXPECT_EQ(pixel(69, 5), 0xFF000000u);
    EXPECT_NEAR(static_cast<int>(pixel(71, 5) & 255), 128, 2);
    EXPECT_NEAR(static_cast<int>(pixel(109, 39) & 255), 128, 2);
    white->visible = false;
    stage->renderFrame(*renderer);
    EXPECT_EQ(pixel(71, 5), 0xFF000000u);
}

TEST_F(DisplayListDrawing, CachedNodeDrawsTheSameAndRebuildsAtTheNewSize) {
    hx::Ref<Sprite> group = hx::make<Sprite>();
    group->addChild(square(0xFF0000FF, 30, 30));
    group->x = 5;
    stage->addChild(group);
    stage->renderFrame(*renderer);
    // Taken before caching is switched on, as the reference that the cached drawings have to
    // equal.
    const uint32_t plain = pixel(40, 40);

    group->cacheAsBitmap = true;
    stage->renderFrame(*renderer);
    EXPECT_TRUE(group->hasCache());
    EXPECT_EQ(pixel(40, 40), plain);
    // The square starts at 5 + 30 = 35, so column 34 must stay black; a cache drawn one pixel off
    // would show here.
    EXPECT_EQ(pixel(34, 40), 0xFF000000u);

    group->resetCache();
    EXPECT_FALSE(group->hasCache());
    lime::Event resize;
    resize.type = lime::EventType::WindowResize;
    resize.x = 120;
    resize.y = 90;
    // The event is handed straight to the stage, so the new size takes effect without resizing the
    // real window. The next frame then has to build the cache anew.
    stage->handleEvent(resize);
    stage->renderFrame(*renderer);
    EXPECT_TRUE(group->hasCache());
    EXPECT_EQ(pixel(40, 40), plain);
}

} // namespace

namespace {

// The scale is the smaller of the two size ratios, and the space left over is split evenly. For a
// 1000 × 720 window and a 1280 × 922 game, 720/922 = 0.78091 is below 1000/1280 = 0.78125; the
// width becomes 999.566, which leaves 0.217 on each side.
TEST(Viewport, GameAreaScalesUniformlyAndCentres) {
    struct Case {
        int windowWidth, windowHeight, gameWidth, gameHeight;
        double x, y, scale;
    } cases[] = {
        {1280, 720, 1280, 720, 0, 0, 1},   {1920, 1080, 1280, 720, 0, 0, 1.5},
        {1280, 1024, 1280, 1024, 0, 0, 1}, {1000, 720, 1280, 922, 0.21692, 0, 0.78091}, // the fit's rounded-up height
        {1600, 720, 1280, 720, 160, 0, 1}, {640, 720, 1280, 720, 0, 180, 0.5},
    };
    for (const Case& c : cases) {
        const Viewport v = Viewport::fit(c.windowWidth, c.windowHeight, c.gameWidth, c.gameHeight);
        EXPECT_NEAR(v.scale, c.scale, 1e-5) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_NEAR(v.x, c.x, 1e-5) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_NEAR(v.y, c.y, 1e-5) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(DisplayListDrawing, GameAreaDrawsScaledIntoTheWindow) {
    // A 100 × 50 game in the 200 × 100 stage: everything doubles.
    hx::Ref<Sprite> game = hx::make<Sprite>();
    Viewport::fit(200, 100, 100, 50).applyTo(*game);
    game->addChild(square(0xFFFFFF00, 90, 40));
    stage->addChild(game);
    stage->renderFrame(*renderer);
    // The square's corner (90, 40) lands at (180, 80), so (179, 79) is the last background pixel
    // on the diagonal and (199, 99) the stage's last corner.
    EXPECT_EQ(pixel(179, 79), 0xFF000000u);
    EXPECT_EQ(pixel(181, 81), 0xFFFFFF00u);
    EXPECT_EQ(pixel(199, 99), 0xFFFFFF00u);
}

} // namespace
