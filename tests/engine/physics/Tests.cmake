list(APPEND TEST_SOURCES
    engine/physics/PhysicsBodyTests.cpp
    engine/physics/PhysicsContactTests.cpp
    engine/physics/PhysicsDeterminismTests.cpp
    engine/physics/PhysicsReuseTests.cpp
    engine/physics/PhysicsSoftBodyTests.cpp
    engine/physics/PhysicsTweenTests.cpp
)
