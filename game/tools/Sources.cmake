list(APPEND GAME_SOURCES
    tools/AutoplayBot.cpp
    tools/CourseForecast.cpp
    tools/EventLog.cpp
    tools/EventWatch.cpp
    tools/FlightModel.cpp
    tools/GameHarness.cpp
    tools/InputScript.cpp
    tools/JumpPlanner.cpp
    tools/LevelPreview.cpp
    tools/MatchSummary.cpp
    tools/MotionTrack.cpp
    tools/ValidationAttempt.cpp
    tools/WorkerProcesses.cpp
)
