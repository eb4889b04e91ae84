/*
 * Queues unload requests and completes them from an Update hook of the runtime. A request waits
 * until the hook runs in a later frame than the one it was made in, and requests completed by the
 * same run share one step of the release count. Queue and count live in a subsystem of the current
 * Runtime, so a count read without that subsystem is 0.
 */
#include "engine/assets/Resources.hpp"

#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

struct Resources::State : Subsystem {
    explicit State(Runtime& owner)
        : runtime(owner), hook(owner.AddHook(FramePhase::Update, [this] { FinishRequests(); })) {}
    ~State() override { runtime.RemoveHook(hook); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Requests made in an earlier frame are done, all by one release.
    void FinishRequests() {
        if (requests.empty()) {
            return;
        }
        const std::int64_t frame = Time::frameCount();
        // Collected first and completed after the erase, because a completed handler may call
        // UnloadUnusedAssets and so push into requests.
        std::vector<std::shared_ptr<AsyncOperation>> done;
        std::erase_if(requests, [&](const Request& request) {
            if (request.frame >= frame) {
                return false;
            }
            done.push_back(request.operation);
            return true;
        });
        if (done.empty()) {
            return;
        }
        // Counted before the handlers run, so one that reads releaseCount already sees this
        // release.
        ++releases;
        for (const auto& operation : done) {
            Resources::Finish(*operation);
        }
    }

    struct Request {
        std::shared_ptr<AsyncOperation> operation;
        std::int64_t frame;
    };

    Runtime& runtime;
    Runtime::HookId hook;
    std::vector<Request> requests;
    std::uint64_t releases = 0;
};

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::Current().GetSubsystem<State>().requests.push_back({operation, Time::frameCount()});
    return operation;
}

std::uint64_t Resources::releaseCount() {
    Runtime* runtime = Runtime::TryCurrent();
    State* state = runtime != nullptr ? runtime->FindSubsystem<State>() : nullptr;
    return state != nullptr ? state->releases : 0;
}

void Resources::Finish(AsyncOperation& operation) {
    // Progress and the done flag are set before the event, so handlers see a finished operation.
    operation.progress_ = 1.0f;
    operation.isDone_ = true;
    operation.completed.Emit(operation);
}

}  // namespace Engine
