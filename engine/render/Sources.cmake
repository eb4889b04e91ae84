list(APPEND ENGINE_SOURCES
    render/Camera.cpp
    render/CameraRegistry.cpp
    render/MeshRenderer.cpp
    render/ParticleSystem.cpp
    render/PositionConstraint.cpp
    render/RenderSettings.cpp
    render/TrailRenderer.cpp
)
