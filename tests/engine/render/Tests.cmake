list(APPEND TEST_SOURCES
    engine/render/CameraTests.cpp
    engine/render/MeshRendererTests.cpp
    engine/render/ParticleSystemTests.cpp
    engine/render/PositionConstraintTests.cpp
    engine/render/RenderSettingsTests.cpp
    engine/render/TrailRendererTests.cpp
)
