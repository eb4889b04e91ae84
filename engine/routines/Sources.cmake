list(APPEND ENGINE_SOURCES
    routines/CoroutineHandle.cpp
    routines/Routine.cpp
    routines/RoutineFramePool.cpp
    routines/RoutineScheduler.cpp
    routines/Timing.cpp
)
