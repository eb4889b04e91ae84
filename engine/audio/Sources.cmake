list(APPEND ENGINE_SOURCES
    audio/SoundGroupPlayer.cpp
)
