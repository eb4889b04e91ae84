list(APPEND TEST_SOURCES
    game/tools/BotPatrolScenarioTests.cpp
    game/tools/CourseLookTests.cpp
    game/tools/EconomyReportTests.cpp
    game/tools/HarnessToolsTests.cpp
    game/tools/HopScenarioTests.cpp
    game/tools/IdleScenarioTests.cpp
    game/tools/LevelPreviewTests.cpp
    game/tools/MatchPictureTests.cpp
    game/tools/MatchRulesScenarioTests.cpp
    game/tools/MatchScenarioTests.cpp
    game/tools/ReplayTests.cpp
    game/tools/RevivePressScenarioTests.cpp
    game/tools/RunStateTests.cpp
    game/tools/WorkerProcessesTests.cpp
)
