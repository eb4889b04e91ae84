list(APPEND TEST_SOURCES
    engine/routines/RoutineControlTests.cpp
    engine/routines/RoutineErrorsTests.cpp
    engine/routines/RoutineFramePoolTests.cpp
    engine/routines/RoutineSegmentsTests.cpp
    engine/routines/RoutineWaitsTests.cpp
    engine/routines/TaskTests.cpp
)
