list(APPEND TEST_SOURCES
    game/framework/EnhancedBehaviourTests.cpp
    game/framework/EVMTests.cpp
    game/framework/SingletonBehaviourTests.cpp
)
