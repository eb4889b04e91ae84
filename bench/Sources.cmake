list(APPEND BENCH_SOURCES
    MatchBench.cpp
    BusBench.cpp
    EVMBench.cpp
    LevelBench.cpp
    PhysicsBench.cpp
    GlRenderBench.cpp
    RenderBench.cpp
    RoutinesBench.cpp
    TextOverlayBench.cpp
    TweenBench.cpp
)
