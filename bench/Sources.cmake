list(APPEND BENCH_SOURCES
    MatchBench.cpp
    BusBench.cpp
    LevelBench.cpp
    PhysicsBench.cpp
    RenderBench.cpp
    RoutinesBench.cpp
    TweenBench.cpp
)
