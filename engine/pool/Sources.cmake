list(APPEND ENGINE_SOURCES
    pool/ObjectPool.cpp
)
