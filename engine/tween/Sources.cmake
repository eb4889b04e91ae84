list(APPEND ENGINE_SOURCES
    tween/CanvasGroupTweens.cpp
    tween/Ease.cpp
    tween/RichText.cpp
    tween/RigidbodyTweens.cpp
    tween/RotationPlugin.cpp
    tween/Sequence.cpp
    tween/SequenceCore.cpp
    tween/ShakePlugin.cpp
    tween/TextPlugin.cpp
    tween/TransformTweens.cpp
    tween/TweenCore.cpp
    tween/TweenManager.cpp
    tween/TweenRandom.cpp
    tween/TweenerCore.cpp
)
