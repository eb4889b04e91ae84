list(APPEND TEST_SOURCES
    game/framework/EVMTests.cpp
    game/framework/SingletonBehaviourTests.cpp
)
