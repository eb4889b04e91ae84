/*
 * Shared support for the physics tests: a component that logs contact callbacks, and a fixture
 * that owns a runtime and builds simple objects in it. A test creates its objects, adds recorders
 * to those it wants to listen to, advances time with Steps and then reads the logged entries in
 * the order the callbacks came.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace PhysicsTestSupport {

// Writes down every contact callback its object receives.
class ContactRecorder : public Engine::Component, public Engine::PhysicsCallbacks {
public:
    struct Entry {
        bool trigger = false;
        std::string other;
        std::vector<Engine::ContactPoint> contacts;
        Engine::Vector3 relativeVelocity;
    };

    void OnCollisionEnter(const Engine::Collision& collision) override {
        // The name and the contact points are copied, so an entry can still be read after the
        // callback has returned and even after the other object is destroyed.
        entries.push_back({false, collision.collider->gameObject().name(), *collision.contacts,
                           collision.relativeVelocity});
    }
    void OnTriggerEnter(Engine::Collider& other) override {
        entries.push_back({true, other.gameObject().name(), {}, {}});
    }

    int Count(bool trigger) const {
        int count = 0;
        for (const Entry& entry : entries) {
            count += entry.trigger == trigger ? 1 : 0;
        }
        return count;
    }

    std::vector<Entry> entries;
};

// A fresh headless runtime per test; one Step() is one fixed step of 0.02 s.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f;

    // Frames of exactly the fixed step (a double, as the runtime counts time in doubles).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(0.02);
        }
    }

    Engine::GameObject& StaticBox(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                                  bool trigger = false) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<Engine::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }

    Engine::GameObject& Ball(const std::string& name, Engine::Vector3 position, float radius = 0.5f) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
        object.AddComponent<Engine::Rigidbody>();
        return object;
    }

    // The object must have a Rigidbody: the pointer is dereferenced unchecked, so a StaticBox
    // without one does not qualify.
    static Engine::Rigidbody& Body(Engine::GameObject& object) {
        return *object.GetComponent<Engine::Rigidbody>();
    }

    // As a base class member it exists before the member initialisers of derived fixtures run,
    // which is what lets them create objects there.
    Engine::Runtime runtime;
};

}  // namespace PhysicsTestSupport
