list(APPEND ENGINE_SOURCES
    physics/BulletAllocator.cpp
    physics/CallbackTargets.cpp
    physics/Collider.cpp
    physics/ColliderNative.cpp
    physics/CollisionFilter.cpp
    physics/ContactTracker.cpp
    physics/PhysicsWorld.cpp
    physics/PhysicsWorldNative.cpp
    physics/Rigidbody.cpp
    physics/RigidbodyNative.cpp
    physics/SoftBody.cpp
    physics/SoftBodyPoint.cpp
    physics/SoftBodySprings.cpp
)
