list(APPEND TEST_SOURCES
    engine/core/LifecycleTests.cpp
    engine/core/LogTests.cpp
    engine/core/MathTests.cpp
    engine/core/RuntimeSubsystemTests.cpp
    engine/core/SceneManagerTests.cpp
    engine/core/SystemRandomTests.cpp
    engine/core/TimeTests.cpp
    engine/core/TransformTests.cpp
)
