list(APPEND GAME_SOURCES
    tools/EventLog.cpp
    tools/EventWatch.cpp
    tools/InputScript.cpp
    tools/MatchSummary.cpp
)
