#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/tween/TweenManager.hpp"

namespace TweenTestSupport {

// A fresh headless runtime per test, a float the tweens drive, and a journal of callbacks.
class TweenTest : public ::testing::Test {
protected:
    // Frames of a quarter second keep the timeline arithmetic exact in floats.
    static constexpr double Quarter = 0.25;

    Engine::Tweener<float> FloatTween(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Engine::Ease::Linear);
    }

    // Writes "<label>.<Event>" to the journal for each callback (OnUpdate only when asked).
    template <class Handle>
    Handle& Record(Handle& tween, std::string label, bool withUpdate = false) {
        tween.OnStart([this, label] { journal.push_back(label + ".Start"); })
            .OnPlay([this, label] { journal.push_back(label + ".Play"); })
            .OnStepComplete([this, label] { journal.push_back(label + ".StepComplete"); })
            .OnComplete([this, label] { journal.push_back(label + ".Complete"); })
            .OnPause([this, label] { journal.push_back(label + ".Pause"); })
            .OnRewind([this, label] { journal.push_back(label + ".Rewind"); })
            .OnKill([this, label] { journal.push_back(label + ".Kill"); });
        if (withUpdate) {
            tween.OnUpdate([this, label] { journal.push_back(label + ".Update"); });
        }
        return tween;
    }

    void Frames(int count, double seconds = Quarter) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(seconds);
        }
    }

    std::string Journal() const {
        std::string text;
        for (const std::string& line : journal) {
            text += (text.empty() ? "" : " ") + line;
        }
        return text;
    }

    Engine::Runtime runtime;
    Engine::TweenManager& tweens = runtime.GetSubsystem<Engine::TweenManager>();
    std::vector<std::string> journal;
    float value = 0.0f;
};

}  // namespace TweenTestSupport
