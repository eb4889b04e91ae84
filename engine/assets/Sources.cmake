list(APPEND ENGINE_SOURCES
    assets/AssetDatabase.cpp
    assets/AssetReader.cpp
    assets/Resources.cpp
)
