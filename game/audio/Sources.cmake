list(APPEND GAME_SOURCES
    audio/OnUiPanelShowFateToTargetVolumeManager.cpp
    audio/OnUiPanelShowPlaySoundManager.cpp
    audio/SoundOnEventManager.cpp
    audio/SwitchToggle.cpp
    audio/UserFeedbackToggleManager.cpp
    audio/UserVolumeManager.cpp
)
