list(APPEND GAME_SOURCES
    tools/AutoplayBot.cpp
    tools/EventLog.cpp
    tools/EventWatch.cpp
    tools/GameHarness.cpp
    tools/InputScript.cpp
    tools/MatchSummary.cpp
)
