list(APPEND TEST_SOURCES
    game/framework/SingletonBehaviourTests.cpp
)
