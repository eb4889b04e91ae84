/*
 * Lets a test read the order of lifecycle calls as plain text. Recorders with different labels can
 * share one journal, which then shows how the calls of several objects interleave.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace TestSupport {

// A component that writes "<label>.<callback>" to a shared journal for every lifecycle call.
class LifecycleRecorder : public Engine::Component {
public:
    LifecycleRecorder(std::vector<std::string>& journal, std::string label, bool updates = false)
        : journal_(journal), label_(std::move(label)), updates_(updates) {}

protected:
    void Awake() override {
        Note("Awake");
        // Updates are requested just when the test wants them, so the journal isn't filled with a
        // line per frame otherwise.
        if (updates_) {
            EnableUpdate();
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { journal_.push_back(label_ + "." + what); }

    // Held by reference, so the journal must outlive the component, whose OnDisable and OnDestroy
    // still write to it during teardown.
    std::vector<std::string>& journal_;
    std::string label_;
    bool updates_;
};

}  // namespace TestSupport
