/*
 * Measures whole UI frames on a crowded screen, once building only the draw list and once drawing
 * it through GL. Both benchmarks build the same BusyScreen and hand UiFrames a callback that
 * changes the score and produces the picture, plus one that reports the draw calls. UiFrames owns
 * the frame loop: it pushes taps, steps the current Runtime, calls the callback and counts
 * allocations after a warm-up. A Runtime therefore has to exist before the screen is built and for
 * as long as the frames run.
 */
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "bench/AllocationCounter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Screenshot.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/UiPass.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Popup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/UiSystem.hpp"

namespace {

const std::filesystem::path kFontFile =
    std::filesystem::path(PILLARHOP_SOURCE_CONTENT_DIR) / "fonts" / "Comfortaa-Bold.ttf";

// Creates a child object with a rectangle of fixed size. Both anchor corners are set to the same
// point, so the position is an offset from that point of the parent and the size doesn't stretch
// with it.
Engine::RectTransform& Element(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                               Engine::Vector2 position, Engine::Vector2 size) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(Engine::GameObject::Create(name, &parent));
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// The box is 600 wide and 1.4 times the font size high, so a 56 font gets a height of 78.4. Labels
// are taken out of raycasting, which lets a tap on a caption reach the button underneath.
Engine::UiLabel& Label(const std::string& name, Engine::Transform& parent, Engine::Vector2 anchor,
                       Engine::Vector2 position, const char* text, float fontSize) {
    Engine::UiLabel& label = Element(name, parent, anchor, position, {600, fontSize * 1.4f})
                                 .gameObject()
                                 .AddComponent<Engine::UiLabel>();
    label.fontSize = fontSize;
    label.raycastTarget = false;
    label.label().SetText(text);
    return label;
}

// A busy level-end-like screen on one atlas: a nine-slice frame, a header bar, 30 icons (some
// with radial or horizontal fills), 14 labels (the score changing every frame), 8 buttons with
// captions, 2 toggles, and a popup that shows, hides itself and shows again, animating all the time.
struct BusyScreen {
    // The file name is relative; the GL benchmark writes an atlas of that name into the folder it
    // gives to its UiPass.
    Engine::Sprite atlas;
    std::vector<Engine::UiSprite> pieces;
    // Both pointers are null until Build has run and don't own what they point to.
    Engine::TextLabel* score = nullptr;
    Engine::Popup* popup = nullptr;

    void Build() {
        atlas.file = "ui-atlas.png";
        // Cuts eight cells of 32 by 32 in four columns and two rows: piece 5 starts at x 32, y 32.
        // Only the first 64 of the atlas's 128 rows are used.
        for (int i = 0; i < 8; ++i) {
            Engine::UiSprite piece =
                Engine::UiSprite::FromAtlas(atlas, 128, 128, static_cast<float>(i % 4) * 32.0f,
                                            static_cast<float>(i / 4) * 32.0f, 32, 32);
            // Borders of 8 on each side leave a 16 by 16 centre in every 32-pixel piece for the
            // sliced images.
            piece.borderLeft = piece.borderRight = piece.borderTop = piece.borderBottom = 8;
            pieces.push_back(piece);
        }
        Engine::Canvas& canvas = Engine::GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
        Engine::Transform& root = canvas.transform();
        Engine::UiImage& frame = Element("Frame", root, {0.5f, 0.5f}, {0, 0}, {1000, 1700})
                                     .gameObject()
                                     .AddComponent<Engine::UiImage>();
        frame.sprite = pieces[0];
        frame.type = Engine::UiImage::Type::Sliced;
        Engine::UiImage& header = Element("Header", root, {0.5f, 1}, {0, -150}, {1000, 200})
                                      .gameObject()
                                      .AddComponent<Engine::UiImage>();
        header.sprite = pieces[1];
        header.type = Engine::UiImage::Type::Sliced;
        for (int i = 0; i < 30; ++i) {
            // Six columns and five rows, 150 apart. Icon 8 falls in column 2, row 1, which puts it
            // at x -75, y -50.
            const Engine::Vector2 at{static_cast<float>(i % 6) * 150.0f - 375.0f,
                                     static_cast<float>(i / 6) * 150.0f - 200.0f};
            Engine::UiImage& icon = Element("Icon" + std::to_string(i), root, {0.5f, 0.5f}, at, {120, 120})
                                        .gameObject()
                                        .AddComponent<Engine::UiImage>();
            // Cycles through pieces 2 to 7; 0 and 1 are the ones used for frames, header and
            // buttons.
            icon.sprite = pieces[static_cast<std::size_t>(2 + i % 6)];
            // Picks six icons: 0, 10 and 20 get the radial fill, 5, 15 and 25 the horizontal one.
            if (i % 5 == 0) {
                icon.type = Engine::UiImage::Type::Filled;
                icon.fillMethod = i % 10 == 0 ? Engine::UiImage::FillMethod::Radial360
                                              : Engine::UiImage::FillMethod::Horizontal;
                icon.SetFillAmount(0.7f);
            }
        }
        score = &Label("Score", root, {0.5f, 1}, {0, -150}, "0", 120).label();
        const char* texts[] = {"Level 3-4", "Best 120",    "<color=#ffd040>Perfect</color> x3",
                               "Coins 42",  "New record!", "Golden coins 2/3"};
        for (int i = 0; i < 6; ++i) {
            Label("Text" + std::to_string(i), root, {0.5f, 0.8f}, {0, -static_cast<float>(i) * 70.0f},
                  texts[i], 56);
        }
        const char* buttons[] = {"Play",       "Restart", "Menu",  "Levels",
                                 "Characters", "Options", "Share", "Rate"};
        for (int i = 0; i < 8; ++i) {
            // Two columns at x -230 and 230, and four rows from y -500 down to -890. With buttons
            // 420 wide, a pitch of 460 leaves a gap of 40 between them.
            const Engine::Vector2 at{static_cast<float>(i % 2) * 460.0f - 230.0f,
                                     -500.0f - static_cast<float>(i / 2) * 130.0f};
            Engine::RectTransform& rect =
                Element(std::string(buttons[i]) + "Button", root, {0.5f, 0.5f}, at, {420, 110});
            Engine::UiImage& image = rect.gameObject().AddComponent<Engine::UiImage>();
            image.sprite = pieces[1];
            image.type = Engine::UiImage::Type::Sliced;
            rect.gameObject().AddComponent<Engine::Button>();
            Label("Caption", rect.transform(), {0.5f, 0.5f}, {0, 0}, buttons[i], 56);
        }
        for (int i = 0; i < 2; ++i) {
            Engine::RectTransform& rect =
                Element("Toggle" + std::to_string(i), root, {0, 1},
                        {120.0f + 140.0f * static_cast<float>(i), -320}, {110, 110});
            rect.gameObject().AddComponent<Engine::UiImage>().sprite = pieces[4];
            Engine::UiImage& check = Element("Check", rect.transform(), {0.5f, 0.5f}, {0, 0}, {70, 70})
                                         .gameObject()
                                         .AddComponent<Engine::UiImage>();
            check.sprite = pieces[5];
            Engine::Toggle& toggle = rect.gameObject().AddComponent<Engine::Toggle>();
            toggle.checkGraphic = &check;
            // Only the first toggle starts on, so both states are on the screen.
            toggle.SetIsOn(i == 0);
        }
        Engine::RectTransform& popupRect = Element("Popup", root, {0.5f, 0.5f}, {0, 300}, {700, 300});
        Engine::UiImage& popupBack = popupRect.gameObject().AddComponent<Engine::UiImage>();
        popupBack.sprite = pieces[0];
        popupBack.type = Engine::UiImage::Type::Sliced;
        Label("Message", popupRect.transform(), {0.5f, 0.5f}, {0, 0}, "+25 coins", 72);
        popup = &popupRect.gameObject().AddComponent<Engine::Popup>();
        popup->showAnimation.scale = true;
        popup->autoHideAfter = 0.3f;
        // A local copy lets the handler capture the popup itself; naming the member in the lambda
        // would capture this screen instead.
        Engine::Popup* shown = popup;
        // Each finished hide starts the next show, and the automatic hide after 0.3 seconds ends
        // it again, so the popup never comes to rest. This is the only explicit Show call here, so
        // the first showing has to come from the start behaviour set below.
        popup->hideFinished.Connect([shown] { shown->Show(); });
        popup->startBehaviour = Engine::View::StartBehaviour::HideThenShow;
    }
};

// Writes a opaque colour gradient of 128 by 128, the size Build gives when it cuts the pieces.
// Pixels are appended row by row, four bytes each, and the largest coordinate, 127, doubles to 254
// and still fits a byte.
void WriteAtlas(const std::filesystem::path& file) {
    Engine::Image atlas;
    atlas.width = 128;
    atlas.height = 128;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            atlas.rgba.insert(atlas.rgba.end(),
                              {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2), 160, 255});
        }
    }
    Engine::WritePng(atlas, file);
}

// Per frame: the Runtime's frame (the UI's layout and pointer, the popup's tweens), a tap on a
// button every 30 frames, and the UI's draw list, then `draw` (nothing headless, the GL pass and a
// glFinish on llvmpipe).
template <class Draw>
void UiFrames(benchmark::State& state, Draw&& draw, const std::function<int()>& drawCalls) {
    std::int64_t frame = 0;
    // Takes the Runtime the caller has already made, the same one its screen was built in.
    Engine::Runtime& runtime = Engine::Runtime::Current();
    auto step = [&] {
        // Taps fall on frames 0, 30, 60 and so on. The warm-up thus includes eight of them, and
        // what a first tap sets up is not charged to the measured frames.
        if (frame % 30 == 0) {
            // Pushed before the step, so the frame that handles the pointer is the one being
            // timed.
            Engine::Input::PushTap({310, 460});  // the Play button
        }
        runtime.Step();
        // Runs after the step, so the picture is made from this frame's layout and tween values.
        draw();
        ++frame;
    };
    // Counts on in the same frame counter, so measurement starts at frame 240, itself a tap frame.
    for (int i = 0; i < 240; ++i) {
        step();
    }
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state) {
        step();
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    // Asked only now, after the last frame, so the figure describes that frame and not a sum.
    state.counters["draw_calls"] = drawCalls();
    state.counters["allocations_per_frame"] = allocations / static_cast<double>(state.iterations());
}

// Needs no GL context: the font supplies the glyphs and the result stays in a draw list. The
// number of batches in that list stands in for the draw calls.
void BM_UiBusyScreenHeadless(benchmark::State& state) {
    Engine::FontAtlas font(kFontFile);
    Engine::Runtime runtime;
    BusyScreen screen;
    screen.Build();
    // One list serves all frames, declared outside the callback so that its storage can be used
    // again.
    Engine::UiDrawList list;
    int score = 0;
    char digits[16];
    UiFrames(
        state,
        [&] {
            // The score differs on every frame, so its text can't be carried over from the frame
            // before. The digits go into a stack buffer, which keeps the formatting out of the
            // allocation count.
            const auto end = std::to_chars(digits, digits + sizeof digits, ++score).ptr;
            screen.score->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            Engine::UiSystem::Current().Build(list, &font);
        },
        [&] { return static_cast<int>(list.batches.size()); });
    state.counters["quads"] = list.quadCount();
}
BENCHMARK(BM_UiBusyScreenHeadless)->Unit(benchmark::kMicrosecond);

void BM_UiBusyScreenGl540x960(benchmark::State& state) {
    // Declared before the pass and so destroyed after it, which keeps the context alive while the
    // pass is torn down. If it can't be made, the benchmark is skipped before any folder or file
    // is created.
    std::unique_ptr<Engine::OffscreenGlContext> context;
    try {
        context = std::make_unique<Engine::OffscreenGlContext>(540, 960);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pillarhop-uibench";
    std::filesystem::create_directories(folder);
    // Has to be on disk before the pass draws, since the sprites name this file and the pass is
    // given its folder.
    WriteAtlas(folder / "ui-atlas.png");
    Engine::FontAtlas font(kFontFile);
    Engine::Runtime runtime;
    // Gives the Runtime the framebuffer's size before the screen is built and laid out.
    Engine::Screen::Report(540, 960, {540, 960, 60});
    BusyScreen screen;
    screen.Build();
    Engine::UiPass pass(folder, &font);
    int score = 0;
    char digits[16];
    UiFrames(
        state,
        [&] {
            const auto end = std::to_chars(digits, digits + sizeof digits, ++score).ptr;
            screen.score->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            glClear(GL_COLOR_BUFFER_BIT);
            pass.Render({0, 0, 540, 960});
            // Makes the frame's time include the rendering, not just the handing over of commands.
            glFinish();
        },
        [&] { return pass.drawCalls(); });
    // Saves the last frame when the variable names a folder. It runs after UiFrames has taken its
    // figures, so keeping a picture doesn't change them.
    if (const char* keep = std::getenv("PILLARHOP_KEEP_PICTURES")) {
        Engine::WritePng(Engine::ReadFramebuffer(0, 0, 540, 960),
                         std::filesystem::path(keep) / "ui-bench.png");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UiBusyScreenGl540x960)->Unit(benchmark::kMicrosecond);

}  // namespace
