list(APPEND TEST_SOURCES
    engine/render/BillboardBuilderTests.cpp
    engine/render/BlendedPassTests.cpp
    engine/render/CameraTests.cpp
    engine/render/DrawableRegistryTests.cpp
    engine/render/FontAtlasTests.cpp
    engine/render/FrameViewTests.cpp
    engine/render/GameViewTests.cpp
    engine/render/MeshBuilderTests.cpp
    engine/render/MeshRendererTests.cpp
    engine/render/ParticleSystemTests.cpp
    engine/render/PositionConstraintTests.cpp
    engine/render/RenderSettingsTests.cpp
    engine/render/RendererTests.cpp
    engine/render/ScreenshotTests.cpp
    engine/render/TextOverlayTests.cpp
    engine/render/TrailRendererTests.cpp
)
