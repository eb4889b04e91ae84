#include "app/ScreenshotTaker.hpp"

#include <cstdio>

#include "engine/core/Time.hpp"
#include "engine/render/Screenshot.hpp"

ScreenshotTaker::ScreenshotTaker(std::optional<std::filesystem::path> file, std::int64_t frame)
    : file_(std::move(file)), frame_(frame) {
    // A path the picture may not replace is refused before the run, not after it.
    if (file_) {
        Engine::CheckScreenshotPath(*file_);
    }
}

bool ScreenshotTaker::Due() const {
    return file_ && !taken_ && Engine::Time::frameCount() == frame_;
}

void ScreenshotTaker::AfterDraw(const Engine::Viewport& viewport) {
    if (!Due()) {
        return;
    }
    Engine::WritePng(Engine::ReadFramebuffer(viewport.x, viewport.y, viewport.width, viewport.height),
                     *file_);
    taken_ = true;
    std::printf("screenshot of frame %lld written to %s\n", static_cast<long long>(frame_), file_->c_str());
}
