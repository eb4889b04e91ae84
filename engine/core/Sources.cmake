list(APPEND ENGINE_SOURCES
    core/Application.cpp
    core/Component.cpp
    core/GameObject.cpp
    core/Log.cpp
    core/MainThreadQueue.cpp
    core/ObjectWorld.cpp
    core/Quaternion.cpp
    core/Runtime.cpp
    core/Scene.cpp
    core/SceneManager.cpp
    core/SystemRandom.cpp
    core/Time.cpp
    core/Transform.cpp
)
