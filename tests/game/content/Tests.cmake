list(APPEND TEST_SOURCES
    game/content/AspectRatioContentTests.cpp
    game/content/ContentLocatorTests.cpp
    game/content/ContentTests.cpp
    game/content/TutorialContentTests.cpp
    game/content/EndlessContentTests.cpp
)
