list(APPEND TEST_SOURCES
    game/framework/EnhancedBehaviourTests.cpp
    game/framework/EVMDebuggerTests.cpp
    game/framework/EVMTests.cpp
    game/framework/SingletonBehaviourTests.cpp
)
