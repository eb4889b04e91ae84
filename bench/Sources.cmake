list(APPEND BENCH_SOURCES
    BusBench.cpp
)
