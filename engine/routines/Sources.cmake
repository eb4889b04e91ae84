list(APPEND ENGINE_SOURCES
    routines/CoroutineHandle.cpp
    routines/Routine.cpp
    routines/RoutineFramePool.cpp
    routines/RoutineScheduler.cpp
    routines/TaskStateBase.cpp
    routines/ThreadPool.cpp
    routines/Timing.cpp
)
