#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenTypes.hpp"

namespace Engine {
class View;
}

// Makes its element pulse while a view is shown: the scale goes to scaleMultiplier times the
// authored scale over loopDuration, loopDelay between loops, forever; startingDelay after the view
// starts showing. When the view has hidden the pulse stops and the scale is the authored one.
class ScaleLoopAnimationUiManager : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    float scaleMultiplier = 1.0f;
    float loopDuration = 1.0f;
    float startingDelay = 0.0f;
    float loopDelay = 0.0f;
    Engine::LoopType loopType = Engine::LoopType::Yoyo;
    Engine::Ease easeType = Engine::Ease::InOutSine;
    bool playOnStart = false;

    void StartSequence();
    void ResetSequence();
    Engine::Routine ExecuteAnimation();

    const Engine::Sequence& animationSequence() const { return animationSequence_; }
    Engine::Vector3 defaultScale() const { return defaultScale_; }

protected:
    // The view is read here: a builder sets the authored values after adding the component.
    void Start() override;
    void OnDestroy() override;

private:
    void Build();

    Engine::Sequence animationSequence_;
    Engine::CoroutineHandle sequenceRoutineHandle_;
    Engine::Vector3 defaultScale_ = Engine::Vector3::one();
    Engine::Signal<>::Id showConnection_{};
    Engine::Signal<>::Id hideConnection_{};
    bool connected_ = false;
};
