// The frame and the preparation against the null GL seam: what is drawn when, in which
// state order, what each texture receives, and that frames allocate nothing.
#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "show/card_timeline.h"
#include "show/frame.h"
#include "show/show_objects.h"
#include "show/show_random.h"
#include "tests/show/null_gl.h"
#include "tests/show/show_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

// Counts every allocation through global operator new while `countAllocations` is set.
namespace {
// Off by default so setup and gtest's own allocations go uncounted; only
// LaterFramesAllocateNothing switches it on, and only around frames.
bool countAllocations = false;
size_t allocations = 0;

// malloc(0) may return null, so a zero size is raised to 1 to keep a successful zero-byte new from
// looking like a failure; a real failure throws std::bad_alloc, as a throwing new must.
void* allocate(size_t size)
{
    if (countAllocations)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
}  // namespace

// Replacing the global forms counts every allocation in the process while the flag is on, whether
// made by the show, the GL seam or a library.
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
// Counts like the throwing form but returns null on failure instead of throwing.
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    if (countAllocations)
        ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every new above takes its memory from malloc, so each delete hands it to free; the sized forms
// ignore the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

using nullgl::Op;

// One TexImage call reduced to its size and first alpha; that alpha tells whether a mask was
// applied to the upload.
struct Upload {
    int width;
    int height;
    int alpha;  // first pixel's alpha, -1 without pixels
    bool operator==(const Upload& o) const
    {
        return width == o.width && height == o.height && alpha == o.alpha;
    }
};

// Lets gtest print an Upload when two vectors of them differ.
std::ostream& operator<<(std::ostream& os, const Upload& u)
{
    return os << u.width << "x" << u.height << " alpha " << u.alpha;
}

// Takes v[1], v[2] and v[3] of each TexImage call as width, height and first alpha, in log order,
// which is the order the textures were prepared.
std::vector<Upload> loggedUploads()
{
    std::vector<Upload> uploads;
    for (size_t i = 0; i < nullgl::log.size; ++i) {
        const nullgl::Call& c = nullgl::log.calls[i];
        if (c.op == Op::TexImage)
            uploads.push_back({int(c.v[1]), int(c.v[2]), int(c.v[3])});
    }
    return uploads;
}

// Uploads with every fixture present: five 16 x 16 notes (notes 0-3 behind the black
// mask, note 4 behind the white one), five pages, photo k of (9 + k) x (7 + k).
std::vector<Upload> fullUploads()
{
    std::vector<Upload> u = {{16, 16, 0}, {16, 16, 0}, {16, 16, 0}, {16, 16, 0}, {16, 16, 255}};
    for (int i = 0; i < 5; ++i)
        u.push_back({1024, 1024, 0});
    // Photo k is (9 + k) x (7 + k): photo index 3 is 12 x 10, the size the fifth-photo-missing
    // case expects in its place.
    for (int k = 0; k < 9; ++k)
        u.push_back({9 + k, 7 + k, 255});
    return u;
}

TEST(PrepareShow, WhatEachTextureReceives)
{
    useTestCounter();
    struct Case {
        const char* name;
        std::vector<ScratchAssets::Link> files;
        std::vector<std::pair<int, Upload>> changes;  // upload index, what it gets instead
    };
    // The second mask's name is given to a file with different content, a mask that differs in
    // size from its note.
    std::vector<ScratchAssets::Link> oddMask = ScratchAssets::allExcept({"notes2_mask.jpg"});
    oddMask.push_back({"odd_mask.jpg", "notes2_mask.jpg"});
    // Change indices follow fullUploads: 0-4 notes, 5-9 pages, 10-18 photos. Index 14 is photo 4
    // (5.jpg), which takes photo 3's 12 x 10. Index 10 is the first photo, which takes the last
    // page's 1024 x 1024.
    const Case cases[] = {
        {"all present", ScratchAssets::allExcept({}), {}},
        {"first note missing: empty texture", ScratchAssets::allExcept({"notes1_1.jpg"}), {{0, {0, 0, -1}}}},
        {"second note missing: the first note again", ScratchAssets::allExcept({"notes1_2.jpg"}), {}},
        {"first photo missing: the last page", ScratchAssets::allExcept({"1.jpg"}), {{10, {1024, 1024, 0}}}},
        {"fifth photo missing: the fourth photo", ScratchAssets::allExcept({"5.jpg"}), {{14, {12, 10, 255}}}},
        {"second mask missing: note keeps its alpha", ScratchAssets::allExcept({"notes2_mask.jpg"}), {}},
        {"second mask of another size: note keeps its alpha", oddMask, {}},
        {"first mask missing: notes keep their alpha", ScratchAssets::allExcept({"notes1_mask.jpg"}),
         {{0, {16, 16, 255}}, {1, {16, 16, 255}}, {2, {16, 16, 255}}, {3, {16, 16, 255}}}},
        {"nothing at all", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Upload> expected = fullUploads();
        for (const auto& change : c.changes)
            expected[change.first] = change.second;
        // With no files each note upload is empty and every photo falls back to the last page, so
        // the list is five empty uploads, then 5 + 9 of 1024 x 1024.
        if (c.files.empty()) {
            expected.assign(5, {0, 0, -1});
            for (int i = 0; i < 5 + 9; ++i)  // the pages, then the last page for every photo
                expected.push_back({1024, 1024, 0});
        }
        ScratchAssets assets(c.files);
        // swarmRandom is set to a known state before preparation so the replay further down can
        // draw the same numbers.
        swarmRandom.state = 31337303;
        nullgl::clear();
        setShowTime(0);
        // Capturing keeps the missing-file lines out of the output; the next test checks their
        // text.
        testing::internal::CaptureStderr();  // the lines are checked below
        prepareShow();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(loggedUploads(), expected);
        EXPECT_TRUE(std::filesystem::exists("log.txt"));

        // Nineteen distinct texture names, in their owners.
        std::vector<GLuint> names;
        // Five notes, five pages and nine photos make the nineteen names.
        for (const Texture& t : noteTextures)
            names.push_back(t.name);
        for (const Texture& t : greetingPages)
            names.push_back(t.name);
        for (const Texture& t : photoCards)
            names.push_back(t.name);
        std::sort(names.begin(), names.end());
        // After sorting, std::unique returns end only if no two names are equal; front() is then
        // the smallest name, so it being non-zero means none is 0.
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
        EXPECT_NE(names.front(), 0u);

        // The swarms are filled from swarmRandom in index order, 100 ... 104 sprites.
        swarmRandom.state = 31337303;
        for (int32_t i = 0; i < noteCount; ++i) {
            SpriteSwarm replay;
            replay.init(100 + i);
            ASSERT_EQ(noteSwarms[i].size(), size_t(100 + i));
            EXPECT_EQ(std::memcmp(&noteSwarms[i][0], &replay[0], sizeof(Sprite) * replay.size()), 0);
        }
    }
}

TEST(PrepareShow, EachFailingFileIsOneLineNamingItAndTheReason)
{
    useTestCounter();
    const std::string missing = " no such file (run from the assets directory)\n";
    struct Case {
        const char* name;
        std::vector<std::string> absent;
        std::function<void()> damage;  // run in the scratch directory before the preparation
        std::string lines;
    };
    // The mask four notes share is reported once, not once per note, and its FIFO case shows the
    // file is rejected without being opened to wait for a writer.
    const Case cases[] = {
        {"all present", {}, [] {}, ""},
        {"the mask four notes share, missing: once", {"notes1_mask.jpg"}, [] {},
         "intro: textures/notes1_mask.jpg:" + missing},
        {"a text file as a photo: the decoder's reason, no hint at the directory", {"3.jpg"},
         [] { std::ofstream("textures/3.jpg") << "hello"; },
         "intro: textures/3.jpg: not a JPEG file: starts with 0x68 0x65\n"},
        {"a directory as a photo", {"6.jpg"}, [] { std::filesystem::create_directory("textures/6.jpg"); },
         "intro: textures/6.jpg: not a regular file\n"},
        {"a FIFO as the shared mask: no wait, once", {"notes1_mask.jpg"},
         [] { ASSERT_EQ(mkfifo("textures/notes1_mask.jpg", 0600), 0); },
         "intro: textures/notes1_mask.jpg: not a regular file\n"},
        {"two photos missing, in the order read", {"2.jpg", "9.jpg"}, [] {},
         "intro: textures/2.jpg:" + missing + "intro: textures/9.jpg:" + missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own scratch directory, so damage from one case does not reach the
        // next.
        ScratchAssets assets(ScratchAssets::allExcept(c.absent));
        // Damage runs after the directory exists, putting a bad entry where the absent file would
        // be.
        c.damage();
        nullgl::clear();
        testing::internal::CaptureStderr();
        prepareShow();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.lines);
    }

    // With no files at all, each of the sixteen is named once.
    ScratchAssets none({});
    testing::internal::CaptureStderr();
    prepareShow();
    const std::string lines = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 16);
    // One sample each from the mask, note and photo tables; find equal to rfind means the line
    // occurs exactly once.
    for (const char* path : {noteMaskPaths[0], notePaths[3], photoPaths[8]}) {
        const std::string line = std::string("intro: ") + path + ":" + missing;
        EXPECT_NE(lines.find(line), std::string::npos) << path;
        EXPECT_EQ(lines.find(line), lines.rfind(line)) << path;
    }
}

TEST(PrepareShow, PhotoCardsTookDraws15kPlus1To15kPlus15AtStartUp)
{
    // The state is saved so it can be compared after the nine replays.
    const uint32_t saved = cardRandom.state;
    // Replays from the same state the show's cards were drawn from at start-up, taking fifteen
    // draws per card.
    cardRandom.state = 31337303;
    for (int32_t k = 0; k < photoCardCount; ++k) {
        PhotoCard replay;  // takes the next fifteen draws
        // Compares six consecutive Vector3 starting at moveFrom as raw bytes, so every float must
        // match exactly.
        EXPECT_EQ(std::memcmp(&photoCards[k].moveFrom, &replay.moveFrom, sizeof(Vector3) * 6), 0) << "card " << k;
    }
    // After nine replays the state must equal the saved one, so no draw was taken from cardRandom
    // between the cards and now.
    EXPECT_EQ(cardRandom.state, saved) << "cardRandom was used for nothing but the nine cards";
}

// One shared show, prepared by its first frame with every fixture present.
class Frame : public ::testing::Test {
protected:
    // Assets exist before the first renderFrame; with showPrepared false, that frame runs
    // showHooks.prepareShow itself, so its log holds the preparation and the first frame together.
    static void SetUpTestSuite()
    {
        assets = new ScratchAssets(ScratchAssets::allExcept({}));
        useTestCounter();
        showHooks.prepareShow = prepareShow;
        showPrepared = false;
        nullgl::clear();
        renderFrame();
        // The log is copied because every later frameAt clears it; it is kept on the heap
        // alongside the suite's other static state.
        firstFrame = new std::vector<nullgl::Call>(nullgl::log.calls, nullgl::log.calls + nullgl::log.size);
    }
    static void TearDownTestSuite()
    {
        delete assets;
        delete firstFrame;
    }

    // The frame at `seconds` of show time; the log then holds that frame alone.
    static void frameAt(double seconds)
    {
        // The log is cleared after the time is set, so it holds only this frame's calls.
        setShowTime(seconds);
        nullgl::clear();
        renderFrame();
    }

    // Texture names bound, in order (0 for an unbind).
    static std::vector<GLuint> binds(const nullgl::Call* calls, size_t n)
    {
        std::vector<GLuint> names;
        for (size_t i = 0; i < n; ++i)
            if (calls[i].op == Op::BindTexture)
                names.push_back(GLuint(calls[i].v[0]));
        return names;
    }

    // Photo cards drawn in this frame's log, in order.
    static std::vector<int32_t> cardsDrawn()
    {
        std::vector<int32_t> cards;
        for (GLuint name : binds(nullgl::log.calls, nullgl::log.size))
            for (int32_t k = 0; k < photoCardCount; ++k)
                if (name == photoCards[k].name)
                    cards.push_back(k);
        return cards;
    }

    static std::vector<int32_t> pagesDrawn()
    {
        std::vector<int32_t> pages;
        for (GLuint name : binds(nullgl::log.calls, nullgl::log.size))
            for (int32_t i = 0; i < greetingPageCount; ++i)
                if (name == greetingPages[i].name)
                    pages.push_back(i);
        return pages;
    }

    static ScratchAssets* assets;
    static std::vector<nullgl::Call>* firstFrame;
};

ScratchAssets* Frame::assets = nullptr;
std::vector<nullgl::Call>* Frame::firstFrame = nullptr;

// 510 Begins are one per sprite across the swarms of 100 to 104 (100 + 101 + 102 + 103 + 104); 19
// TexImage calls are the preparation's uploads.
TEST_F(Frame, FirstFrameDrawsOnlyTheSwarmsAtShowTimeZero)
{
    EXPECT_EQ(showSeconds, 0.0f);
    size_t begins = 0, texImages = 0;
    const nullgl::Call* lastColour = nullptr;
    for (const nullgl::Call& c : *firstFrame) {
        begins += c.op == Op::Begin;
        texImages += c.op == Op::TexImage;
        if (c.op == Op::Color) {
            // Any colour set must come before the first sprite, so it can only come from the
            // preparation.
            EXPECT_EQ(begins, 0u) << "the frame sets no colour of its own before a page";
            lastColour = &c;
        }
    }
    EXPECT_EQ(texImages, 19u);
    EXPECT_EQ(begins, 510u);
    // The preparation's text drawing leaves black current: the first frame's sprites are black.
    ASSERT_NE(lastColour, nullptr);
    // r + g + b of 0 means the last colour set was black.
    EXPECT_EQ(lastColour->v[0] + lastColour->v[1] + lastColour->v[2], 0.0f);
}

TEST_F(Frame, StateOrderAndDrawOrder)
{
    // At 10 s page 0 (0, 25) is open, as are windows 2 (6, 12) and 3 (9, 15), showing cards 2 and
    // 3.
    frameAt(10.0);  // page 0, windows 2 and 3
    const nullgl::Call* calls = nullgl::log.calls;
    const size_t n = nullgl::log.size;
    // Returns n when no call matches, so the EXPECT_LT checks fail if the call never happens; an e
    // of 0 matches any enum.
    auto first = [&](Op op, GLenum e = 0) {
        for (size_t i = 0; i < n; ++i)
            if (calls[i].op == op && (e == 0 || calls[i].e == e))
                return i;
        return n;
    };
    auto last = [&](Op op) {
        size_t at = n;
        for (size_t i = 0; i < n; ++i)
            if (calls[i].op == op)
                at = i;
        return at;
    };
    const size_t firstBegin = first(Op::Begin);
    // Fog, blending and texturing are set before anything is drawn.
    for (GLenum cap : {GLenum(GL_FOG), GLenum(GL_BLEND), GLenum(GL_TEXTURE_2D)})
        EXPECT_LT(first(Op::Enable, cap), firstBegin) << "capability " << cap;
    EXPECT_LT(first(Op::Disable, GL_CULL_FACE), firstBegin);
    const size_t clear = first(Op::ClearColor);
    ASSERT_LT(clear, n);
    EXPECT_EQ(calls[clear].v[0], 0.02f);
    EXPECT_EQ(calls[clear].v[2], 0.12f);
    const size_t fogColour = first(Op::Fog, GL_FOG_COLOR);
    ASSERT_LT(fogColour, n);
    // Fog must use exactly the clear colour, compared as raw bytes over all of v.
    EXPECT_EQ(std::memcmp(calls[clear].v, calls[fogColour].v, sizeof calls[clear].v), 0);
    const size_t blend = first(Op::BlendFunc);
    EXPECT_EQ(calls[blend].e, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(GLenum(calls[blend].v[0]), GLenum(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_EQ(calls[last(Op::Disable)].e, GLenum(GL_BLEND)) << "blending ends the frame";

    // Swarm i under note texture i, then the older card, the newer card, then the page
    // under white: the colour is set once, after every sprite and card.
    std::vector<GLuint> expected;
    // Each note texture is bound, then unbound with 0; then cards 2 and 3 the same way; the page
    // is bound last and not unbound.
    for (const Texture& t : noteTextures) {
        expected.push_back(t.name);
        expected.push_back(0);
    }
    for (int32_t k : {2, 3}) {
        expected.push_back(photoCards[k].name);
        expected.push_back(0);
    }
    expected.push_back(greetingPages[0].name);
    EXPECT_EQ(binds(calls, n), expected);
    // 510 sprite quads, two cards and one page.
    EXPECT_EQ(nullgl::log.count(Op::Begin), 510u + 2u + 1u);
    EXPECT_EQ(nullgl::log.count(Op::Color), 1u);
    // The 512th End closes the second card's quad: 510 sprite quads come first, then two cards.
    const size_t lastCardEnd = [&] {
        size_t ends = 0;
        for (size_t i = 0; i < n; ++i)
            if (calls[i].op == Op::End && ++ends == 512)
                return i;
        return n;
    }();
    EXPECT_GT(first(Op::Color), lastCardEnd);
    EXPECT_LT(first(Op::Color), last(Op::Begin));
}

// Cards follow windows as k % 9: at 110 s windows 35 (105, 111) and 36 (108, 114) are open, giving
// cards 8 and 0; at 25 s windows 7 and 8, giving cards 7 and 8.
TEST_F(Frame, TimelineOfPagesAndCards)
{
    const struct {
        double t;
        std::vector<int32_t> cards;
        std::vector<int32_t> pages;
    } cases[] = {
        {1.0, {0}, {0}},           {3.0, {0}, {0}},      {4.5, {0, 1}, {0}},
        {25.0, {7, 8}, {}},        {25.2, {7, 8}, {}},   {30.5, {0, 1}, {1}},
        {50.25, {6, 7}, {}},       {99.0, {5}, {3}},     {100.0, {5, 6}, {}},
        {110.0, {8, 0}, {4}},      {120.0, {3}, {}},     {600.0, {1}, {}},
        {162001.0, {8}, {}},       {162003.0, {}, {}},   {170000.0, {}, {}},
    };
    for (const auto& c : cases) {
        frameAt(c.t);
        EXPECT_EQ(cardsDrawn(), c.cards) << "t = " << c.t;
        EXPECT_EQ(pagesDrawn(), c.pages) << "t = " << c.t;
    }
}

TEST_F(Frame, BadIndicesDrawNothing)
{
    // A frame is rendered first so the show is prepared; only then is the log cleared.
    setShowTime(10.0);
    renderFrame();
    nullgl::clear();
    // Indices -1 and the count, one past the last, each log no GL call at all.
    drawCardInWindow(-1, 0.0f, 20.0f);
    drawCardInWindow(photoCardCount, 0.0f, 20.0f);
    drawGreetingPage(-1, 0.0f, 20.0f);
    drawGreetingPage(greetingPageCount, 0.0f, 20.0f);
    EXPECT_EQ(nullgl::log.size, 0u);
}

TEST_F(Frame, CardParameterFollowsTheWindow)
{
    // Card 0 passes through the origin about 1.5246 s into its window.
    frameAt(1.5246);
    // The card's position is read after the frame, so rendering the frame is what moves it along
    // its path.
    EXPECT_NEAR(photoCards[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(photoCards[0].position.z, 0.0f, 1e-3f);
    // And arrives from the right at the window's start.
    frameAt(1e-6);
    EXPECT_GT(photoCards[0].position.x, 5.0f);
}

TEST_F(Frame, LaterFramesAllocateNothing)
{
    // One frame before counting, so allocations made only on a first call are not counted.
    frameAt(0.5);
    countAllocations = true;
    allocations = 0;
    // One counted allocation proves the replacement is live, so the final 0 cannot pass merely
    // because nothing was being counted.
    void* volatile probe = ::operator new(16);  // the counter is live
    ::operator delete(probe);
    ASSERT_EQ(allocations, 1u);
    allocations = 0;
    for (int i = 0; i < 100; ++i)
        frameAt(20.0 + i * 0.37);  // across page and card windows, sprites respawning
    // Counting stops before EXPECT_EQ, which may allocate.
    countAllocations = false;
    EXPECT_EQ(allocations, 0u);
}

TEST_F(Frame, FortyFiveHourRunDrawsEveryWindowToTheEnd)
{
    // cardWindowCount windows of 3 s each reach 162000 s, forty-five hours. At 3k + 1.5, window k
    // - 1 (3k - 3, 3k + 3) and window k (3k, 3k + 6) are open, giving cards (k - 1) % 9 and k % 9;
    // window 0 is alone.
    for (int32_t k = 0; k < cardWindowCount; ++k) {
        frameAt(3.0 * k + 1.5);
        const std::vector<int32_t> expected =
            k == 0 ? std::vector<int32_t>{0} : std::vector<int32_t>{(k - 1) % 9, k % 9};
        ASSERT_EQ(cardsDrawn(), expected) << "window " << k;
    }
    // 162002 s is inside the last window, 53999 (161997, 162003), whose card is 53999 % 9 = 8;
    // from 162003 s on, no card is drawn.
    for (double t : {162002.0, 162003.0, 162004.5, 1e6}) {
        frameAt(t);
        EXPECT_EQ(cardsDrawn(), (t < 162003.0 ? std::vector<int32_t>{8} : std::vector<int32_t>{})) << "t = " << t;
    }
}

}  // namespace
