list(APPEND TEST_SOURCES
    engine/tween/TweenControlTests.cpp
    engine/tween/TweenEaseTests.cpp
    engine/tween/TweenRotationTests.cpp
    engine/tween/TweenSequenceTests.cpp
    engine/tween/TweenShortcutTests.cpp
    engine/tween/TweenTextTests.cpp
    engine/tween/TweenTimelineTests.cpp
)
