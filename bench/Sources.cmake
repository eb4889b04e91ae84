list(APPEND BENCH_SOURCES
    BusBench.cpp
    RoutinesBench.cpp
    TweenBench.cpp
)
