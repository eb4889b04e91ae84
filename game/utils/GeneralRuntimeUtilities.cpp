/*
 * Switches scenes in the background, types text into labels and cuts strings. The two-step switch
 * shares PostLoadState: a preparation stores its load there once it is far enough, and a later
 * completion takes it out, activates it and unloads the old scene. The one-step switch keeps its
 * load in its own routine and moves a progress bar through three stages. Both go through Activate
 * and then UnloadAndRelease, in that order, so a new scene is active before the old one goes.
 * Objects that may be destroyed during a wait are held weakly and looked up again after it.
 */
#include "game/utils/GeneralRuntimeUtilities.hpp"

#include "engine/assets/Resources.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/framework/EVM.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/utils/EncryptionUtilities.hpp"

namespace VeltranUtils::GeneralStatic {

namespace {

using Engine::AsyncOperation;
using Engine::Routine;
using Engine::Timing;

// A load whose activation is held back stops at this progress, so the waits before activation test
// for it and not for isDone, which would not come true until the load is let go.
constexpr float HeldLoadProgress = 0.9f;

// The pending load of the two-step switch, per Runtime.
struct PostLoadState : Engine::Subsystem {
    explicit PostLoadState(Engine::Runtime& /*runtime*/) {}
    // Stored once the load has reached 0.9.
    std::shared_ptr<AsyncOperation> asyncOperationPostLoad;
    // The load of the latest preparation, from its request on.
    std::shared_ptr<AsyncOperation> requested;
    // Kept so that a newer preparation can stop this one while it still waits.
    Engine::CoroutineHandle preparation;
};

PostLoadState& State() {
    return Engine::Runtime::Current().GetSubsystem<PostLoadState>();
}

bool Reached(const std::shared_ptr<AsyncOperation>& operation) {
    return operation->progress() >= HeldLoadProgress;
}

// A preparation whose load has not been let go yet is replaced: its held load would otherwise stay
// at the head of the engine's queue for good.
void DropPendingPreparation(PostLoadState& state) {
    // The routine is stopped first, so that it cannot wake later and store the load abandoned
    // below. A load that has already been let go is not abandoned: its switch is under way and
    // holds its own reference.
    Timing::KillCoroutines(state.preparation);
    if (state.requested && !state.requested->allowSceneActivation) {
        Engine::SceneManager::AbandonSceneLoad(*state.requested);
        if (state.asyncOperationPostLoad == state.requested) {
            state.asyncOperationPostLoad.reset();
        }
    }
    state.requested.reset();
}

Routine Prepare(std::shared_ptr<AsyncOperation> loading) {
    // Capturing by reference is sound here because the parameter lives in the routine's frame,
    // which outlasts the wait.
    co_yield Timing::WaitUntilTrue([&loading] { return Reached(loading); });
    State().asyncOperationPostLoad = loading;
}

// Makes the scene named the active one: the load's own scene when it bears that name, else the
// loaded scene of that name; when there is none the load's own scene takes its place, with a
// warning, so that the switch still ends on the scene it loaded.
void MakeActive(AsyncOperation& done, const std::string& sceneName) {
    Engine::Scene* made = done.scene();
    Engine::Scene* scene =
        made != nullptr && made->name() == sceneName ? made : Engine::SceneManager::GetSceneByName(sceneName);
    if (scene == nullptr && made != nullptr) {
        std::string message = "No scene named ";
        message.append(sceneName).append(" is loaded: ").append(made->name()).append(" is made active\n");
        Engine::Log::Warning(message);
        scene = made;
    }
    if (scene != nullptr) {
        Engine::SceneManager::SetActiveScene(*scene);
    }
}

// Activates a held load and makes its scene the active one. The new scene is active from its
// activation on, before its components' first frames, so what they create belongs to it and not to
// the old scene that is about to be unloaded.
Routine Activate(std::shared_ptr<AsyncOperation> loading, std::string sceneName) {
    if (loading->isDone()) {
        MakeActive(*loading, sceneName);
        co_return;
    }
    // Connected before activation is allowed, so the completion cannot slip by unheard. The name
    // is captured by value because the handler is kept by the operation, not by this routine's
    // frame.
    loading->completed.Connect([sceneName](AsyncOperation& done) { MakeActive(done, sceneName); });
    loading->allowSceneActivation = true;
    co_yield Timing::WaitUntilTrue([&loading] { return loading->isDone(); });
}

// Whether the scene is still one of the loaded ones; compares addresses only, so a scene unloaded
// meanwhile is never looked at.
bool StillLoaded(const Engine::Scene* scene) {
    for (std::size_t i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        if (&Engine::SceneManager::GetSceneAt(i) == scene) {
            return true;
        }
    }
    return false;
}

// Unloads the old scene (unless it is gone already or is the new one), then releases what nothing
// references after a short pause.
Routine UnloadAndRelease(Engine::Scene* old, std::shared_ptr<AsyncOperation> loading) {
    // The address check comes first because the old scene may have been unloaded during the waits
    // before this routine; the pointer is dereferenced only once it is known to be in the list.
    if (StillLoaded(old) && old != loading->scene()) {
        const std::shared_ptr<AsyncOperation> unloading = Engine::SceneManager::UnloadSceneAsync(*old);
        co_yield Timing::WaitUntilTrue([&unloading] { return unloading->isDone(); });
    }
    co_yield Timing::WaitForSeconds(GeneralRuntimeUtilities::ReleaseDelay);
    const std::shared_ptr<AsyncOperation> releasing = Engine::Resources::UnloadUnusedAssets();
    co_yield Timing::WaitUntilTrue([&releasing] { return releasing->isDone(); });
}

Routine Complete(std::string sceneName) {
    PostLoadState& state = State();
    if (!state.asyncOperationPostLoad) {
        Engine::Log::Error("You didn't call LoadContainerScenes before oryou didn't wait enough time\n");
        co_return;
    }
    // Taken at once: a second completion while this switch runs finds nothing pending and says so,
    // instead of switching twice.
    const std::shared_ptr<AsyncOperation> loading = std::move(state.asyncOperationPostLoad);
    state.asyncOperationPostLoad.reset();
    // Placed after the check above, so that a completion with nothing prepared leaves the old
    // scene's listeners in place.
    EVM::CleanUpAfterSceneSwitch(GeneralRuntimeUtilities::evmCaller);
    // Read before Activate, which changes the active scene; afterwards this call would give the
    // new one.
    Engine::Scene* old = &Engine::SceneManager::GetActiveScene();
    co_yield Timing::WaitUntilDone(Activate(loading, std::move(sceneName)));
    co_yield Timing::WaitForSeconds(GeneralRuntimeUtilities::PostLoadSettleTime);
    co_yield Timing::WaitUntilDone(UnloadAndRelease(old, loading));
    // A new preparation may have started during the waits above and put its own load here;
    // clearing without the comparison would make that one look finished.
    if (State().requested == loading) {
        State().requested.reset();
    }
    EVM::Invoke(GeneralRuntimeUtilities::evmCaller, EVM::Concat(EnhancedBehaviour::Topic::SceneVisible));
}

void SetFill(const Engine::Weak<Engine::UiImage>& image, float amount) {
    if (Engine::UiImage* shown = image.get()) {
        shown->SetFillAmount(amount);
    }
}

float FillOf(const Engine::Weak<Engine::UiImage>& image, float otherwise) {
    const Engine::UiImage* shown = image.get();
    return shown != nullptr ? shown->fillAmount() : otherwise;
}

// Fills the bar in three stages: loading, the rest of the minimum time, the extra time. From an
// empty bar they end at 0.8, 0.85 and 1.0; at progress 0.45 the first stage shows 0.5 * 0.8 = 0.4.
// withImage is passed separately because an empty weak reference cannot tell an image that was
// never given from one destroyed on the way; in the latter case the waits go on and the fills are
// dropped.
Routine SwitchWithProgress(std::string sceneName, Engine::Weak<Engine::UiImage> image, bool withImage,
                           float minTotalTime, float extraWaitTime) {
    using Engine::Mathf;
    const float startingExtraTime = extraWaitTime;
    float initialFill = withImage ? FillOf(image, 0.0f) : 0.0f;
    float loadingTime = 0.0f;

    Engine::Scene* old = &Engine::SceneManager::GetActiveScene();
    // Copied now, since the scene is gone by the time the last message names it.
    const std::string oldName = old->name();
    const std::shared_ptr<AsyncOperation> loading =
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    loading->allowSceneActivation = false;

    for (;;) {
        loadingTime += Timing::DeltaTime();
        if (withImage) {
            SetFill(image, initialFill + Mathf::InverseLerp(0.0f, HeldLoadProgress, loading->progress()) *
                                             (1.0f - initialFill) * GeneralRuntimeUtilities::LoadingShare);
        }
        if (Reached(loading)) {
            break;
        }
        co_yield Timing::WaitForOneFrame;
    }

    // What loading left of the minimum time: with 2 seconds asked for and 0.5 spent, 1.5 remain.
    // If loading took longer, the span is negative and the loop below ends in its first pass
    // without waiting a frame.
    const float minimumSpan = minTotalTime - loadingTime;
    float leftTime = minimumSpan;
    if (withImage) {
        // Each stage adds its share to the fill the previous one ended on, so the base is read
        // again here and before the extra time; if the image is gone, the old base stays.
        initialFill = FillOf(image, initialFill);
    }
    for (;;) {
        leftTime -= Timing::DeltaTime();
        if (withImage) {
            SetFill(image, initialFill + (1.0f - Mathf::InverseLerp(0.0f, minimumSpan, leftTime)) *
                                             GeneralRuntimeUtilities::MinimumTimeShare);
        }
        if (leftTime <= 0.0f) {
            break;
        }
        co_yield Timing::WaitForOneFrame;
    }

    co_yield Timing::WaitUntilDone(Activate(loading, sceneName));

    if (withImage) {
        initialFill = FillOf(image, initialFill);
    }
    for (;;) {
        extraWaitTime -= Timing::DeltaTime();
        if (withImage) {
            SetFill(image, initialFill + (1.0f - Mathf::InverseLerp(0.0f, startingExtraTime, extraWaitTime)) *
                                             GeneralRuntimeUtilities::ExtraTimeShare);
        }
        if (extraWaitTime <= 0.0f) {
            break;
        }
        co_yield Timing::WaitForOneFrame;
    }

    co_yield Timing::WaitUntilDone(UnloadAndRelease(old, loading));
    Engine::Log::Info("Old Scene: " + oldName + " fully unloaded\n");
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    // The tests run from the highest lead byte down, so each needs just a lower bound: 0xE2 fails
    // the first, passes the second and gives 3.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

Routine Typewriter(Engine::Weak<Engine::TextLabel> label, std::string text, float delay, bool canSkip) {
    // A press that is down as the routine starts must be released before a press skips.
    bool waitingForRelease = Engine::Input::GetPointerDown() || Engine::Input::GetPointerHeld();
    std::size_t at = 0;
    while (at < text.size()) {
        // Limited to the bytes that remain, so a sequence cut off at the end of the text does not
        // carry the index past it.
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        if (!canSkip) {
            co_yield Timing::WaitForSeconds(delay);
        } else {
            float counted = 0.0f;
            // Waits frame by frame instead of in one go, so that a press is noticed within a
            // character's delay. With a delay of 0.05 and frames of 0.02 seconds it takes three
            // frames per character.
            while (counted < delay) {
                counted += Timing::DeltaTime();
                co_yield Timing::WaitForOneFrame;
                if (waitingForRelease) {
                    waitingForRelease = Engine::Input::GetPointerHeld();
                } else if (Engine::Input::GetPointerDown()) {
                    if (Engine::TextLabel* shown = label.get()) {
                        shown->SetText(text);
                    }
                    co_yield Timing::WaitUntilFalse([] { return Engine::Input::GetPointerHeld(); });
                    co_return;
                }
            }
        }
        // Looked up again for each character because the label may have been destroyed during the
        // wait. Its text is read back too, so whatever it held before the routine started stays in
        // front.
        Engine::TextLabel* shown = label.get();
        if (shown == nullptr) {
            co_return;
        }
        std::string written = shown->text();
        written.append(text, at, length);
        shown->SetText(written);
        at += length;
    }
}

}  // namespace

std::shared_ptr<Engine::AsyncOperation> GeneralRuntimeUtilities::asyncOperationPostLoad() {
    return State().asyncOperationPostLoad;
}

std::shared_ptr<Engine::AsyncOperation> GeneralRuntimeUtilities::preparedLoad() {
    return State().requested;
}

Engine::CoroutineHandle GeneralRuntimeUtilities::LoadSceneWithoutSwitching(std::string sceneName) {
    PostLoadState& state = State();
    // Done before the new request, which would otherwise queue up behind the load still held.
    DropPendingPreparation(state);
    std::shared_ptr<AsyncOperation> loading =
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    loading->allowSceneActivation = false;
    state.requested = loading;
    state.preparation = Timing::RunCoroutine(Prepare(std::move(loading)), Engine::Segment::Update,
                                             LoadSceneWithoutSwitchingTag);
    return state.preparation;
}

Engine::CoroutineHandle GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(SceneType _sceneName) {
    return Timing::RunCoroutine(Complete(std::string(ToMemberName(_sceneName))), Engine::Segment::Update,
                                PostLoadSceneAdditiveOptimizedTag);
}

Engine::CoroutineHandle GeneralRuntimeUtilities::LoadSceneAdditiveOptimized(std::string sceneName,
                                                                            Engine::UiImage* imageToFill,
                                                                            float minTotalTime,
                                                                            float extraWaitTime) {
    // Runs during the call itself, before the load is even requested, whereas the two-step switch
    // cleans up inside its routine once it has found a prepared load.
    EVM::CleanUpAfterSceneSwitch(evmCaller);
    return Timing::RunCoroutine(
        SwitchWithProgress(std::move(sceneName), Engine::Weak<Engine::UiImage>(imageToFill),
                           imageToFill != nullptr, minTotalTime, extraWaitTime),
        Engine::Segment::Update, LoadSceneAdditiveOptimizedTag);
}

void GeneralRuntimeUtilities::CallMethod(float _seconds, std::function<void()> _method) {
    Timing::CallDelayed(_seconds, std::move(_method));
}

std::string GeneralRuntimeUtilities::SpacedName(std::string_view name) {
    std::string spaced;
    // Room for the longest result, a blank before each character but the first.
    spaced.reserve(name.size() * 2);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Converted to unsigned because toupper is undefined for negative values other than EOF,
        // which a plain char above 0x7F can be. Digits equal their own upper case, so "Level10"
        // becomes "Level 1 0".
        const auto c = static_cast<unsigned char>(name[i]);
        if (i > 0 && std::toupper(c) == c) {
            spaced.push_back(' ');
        }
        spaced.push_back(name[i]);
    }
    return spaced;
}

std::string GeneralRuntimeUtilities::GetStringFromStartToChar(std::string_view _completeString,
                                                              char _charToFound) {
    // When the character is missing, find gives npos, which substr takes as "up to the end".
    return std::string(_completeString.substr(0, _completeString.find(_charToFound)));
}

std::string GeneralRuntimeUtilities::GetStringFromFirstCharToSecond(std::string_view _completeString,
                                                                    char _firstChar, char _secondChar) {
    const std::size_t first = _completeString.find(_firstChar);
    // Searching from behind the first character lets both be the same: "a|b|c" with '|' twice
    // gives start 2, second 3 and the result "b". A second character that occurs earlier in the
    // text is passed over.
    const std::size_t start = first == std::string_view::npos ? 0 : first + 1;
    const std::size_t second = _completeString.find(_secondChar, start);
    if (second == std::string_view::npos) {
        return {};
    }
    return std::string(_completeString.substr(start, second - start));
}

Engine::CoroutineHandle GeneralRuntimeUtilities::WriteTextInTypewriterStyle(Engine::TextLabel& _textComponent,
                                                                            std::string _text,
                                                                            float _speedFromCharAndOther,
                                                                            bool _canSkip) {
    return Timing::RunCoroutine(Typewriter(Engine::Weak<Engine::TextLabel>(&_textComponent), std::move(_text),
                                           _speedFromCharAndOther, _canSkip),
                                Engine::Segment::Update);
}

std::uint32_t GeneralRuntimeUtilities::FreshSeed() {
    // A negative value wraps modulo 2^32, so -1 becomes 4294967295 and each int gives a distinct
    // seed.
    return static_cast<std::uint32_t>(EncryptionStatic::EncryptionUtilities::GetTrueRandomInt());
}

}  // namespace VeltranUtils::GeneralStatic
