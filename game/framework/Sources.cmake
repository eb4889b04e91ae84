list(APPEND GAME_SOURCES
    framework/DoNotDestroy.cpp
    framework/EnhancedBehaviour.cpp
    framework/EVM.cpp
    framework/EVMDebugger.cpp
    framework/EVMClassInstance.cpp
    framework/EVMEnumCollection.cpp
)
