list(APPEND GAME_SOURCES
    audio/AudioManager.cpp
    audio/OnUiPanelShowFateToTargetVolumeManager.cpp
    audio/OnUiPanelShowPlaySoundManager.cpp
    audio/SoundOnEventManager.cpp
    audio/UserFeedbackToggleManager.cpp
    audio/UserVolumeManager.cpp
)
