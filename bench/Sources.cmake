list(APPEND BENCH_SOURCES
    MatchBench.cpp
    MixerBench.cpp
    BusBench.cpp
    EVMBench.cpp
    LevelBench.cpp
    PhysicsBench.cpp
    GlRenderBench.cpp
    RenderBench.cpp
    RoutinesBench.cpp
    TextOverlayBench.cpp
    UiBench.cpp
    TweenBench.cpp
)
