/*
 * Matches the running frame counter against a sorted list of asked frames and saves the drawn
 * picture when they agree. The constructor prepares the list and checks the target paths; after
 * that next_ is the only state that changes, moving on one entry per written picture. Due compares
 * for equality, so an asked frame has to be drawn when its number comes.
 */
#include "app/ScreenshotTaker.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/render/Screenshot.hpp"

ScreenshotTaker::ScreenshotTaker(std::optional<std::filesystem::path> file, std::vector<std::int64_t> frames)
    : file_(std::move(file)), frames_(std::move(frames)) {
    std::sort(frames_.begin(), frames_.end());
    // Unique removes only neighbours, hence the sort first. With 100,100,400 a repeat left in
    // would still be next after frame 100 had passed, and 400 would never come due.
    frames_.erase(std::unique(frames_.begin(), frames_.end()), frames_.end());
    if (!file_) {
        return;
    }
    // A path a picture may not replace is refused before the run, not after it.
    for (const std::int64_t frame : frames_) {
        Engine::CheckScreenshotPath(PathOf(frame));
    }
}

std::filesystem::path ScreenshotTaker::PathOf(std::int64_t frame) const {
    // Counted after repeats are dropped, so 100,100 still writes to the plain name. Needs file_ to
    // be set.
    if (frames_.size() == 1) {
        return *file_;
    }
    std::filesystem::path path = *file_;
    std::string name = file_->stem().string();
    name.append("-").append(std::to_string(frame)).append(file_->extension().string());
    return path.replace_filename(name);
}

bool ScreenshotTaker::Due() const {
    return wanted() && !taken() && Engine::Time::frameCount() == frames_[next_];
}

void ScreenshotTaker::AfterDraw(const Engine::Viewport& viewport) {
    if (!Due()) {
        return;
    }
    const std::filesystem::path path = PathOf(frames_[next_]);
    Engine::WritePng(Engine::ReadFramebuffer(viewport.x, viewport.y, viewport.width, viewport.height), path);
    std::printf("screenshot of frame %lld written to %s\n", static_cast<long long>(frames_[next_]),
                path.c_str());
    ++next_;
}
