#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/physics/ForceMode.hpp"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;
struct Collision;

// A soft body: a ring of reference points (small rigid spheres, children of this object) joined
// to a core body by springs, so the shape squashes when it lands and wobbles when pushed. The
// object's transform follows the core. The ring lies in the object's x-y plane.
//
// Springs run from the core to every point and between neighbours, so the ring keeps its shape
// but turns freely. They are solved implicitly, all together, before each fixed step, with the
// support of whatever the points rest on: stable at 50 Hz for any stiffness, the same inputs give
// the same motion, and a body left standing stays where it came to rest. The spheres do not turn:
// the ring stands on them, it does not roll on them.
//
// When any point (or the core) starts touching another collider, the body reports it once to
// the callbacks below; it reports that collider again only after every point has left it.
class SoftBody : public Component {
public:
    struct Settings {
        int pointCount = 10;
        float radius = 1.0f;
        float pointRadius = 0.25f;
        float pointMass = 0.1f;
        float coreMass = 0.5f;
        // Spring stiffness and damping between core and points (and between neighbours).
        float stiffness = 150.0f;
        float damping = 4.0f;
        // The core's sphere; smaller than the ring, so the ring can squash around it.
        float coreRadius = 0.5f;
        // While the core moves slower than restingSpeed, the attached parts turn back upright at
        // this rate (per second, exponential) however the ring lies; in motion they turn with the
        // ring. 0 keeps them turned with the ring always.
        float uprightRate = 0.0f;
        float restingSpeed = 2.0f;
        // While the core moves slower than restingSpeed and the body stands on something, the
        // ring's turning dies away at this rate (per second, exponential): it rocks to a stop on
        // its points instead of rolling on. 0 leaves it turning freely.
        float restingSpinDamping = 0.0f;
    };

    SoftBody();
    ~SoftBody() override;

    // Rebuilds the points when the body already exists. Throws ArgumentOutOfRangeException for
    // fewer than three points.
    void Configure(const Settings& settings);
    const Settings& settings() const { return settings_; }

    // Called once per collider when the body starts touching it.
    std::function<void(const Collision&)> onCollisionEnter;
    std::function<void(Collider&)> onTriggerEnter;

    // Every point, the core last.
    const std::vector<Rigidbody*>& referencePoints() const { return points_; }
    Rigidbody& core() const { return *core_; }

    // On the whole body: each point gets the same velocity change for VelocityChange and
    // Acceleration; Force and Impulse are shared in proportion to mass.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Spins the ring about the torque's axis through its centre (the ring's moment of inertia
    // about that axis stands for the mass in the table).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Moves the whole body (rest shape, no rotation) so the core is at position, velocities zero.
    void MoveTo(Vector3 position);
    // The centre of the points.
    Vector3 centre() const;
    // How far the ring has turned from its rest pose, about the object's z axis.
    Quaternion ringRotation() const;
    // How the attached parts are turned: the ring's turn, less what the body has righted at rest.
    Quaternion partsRotation() const;
    // The ring's size along the object's x and y axes relative to its rest size (z is 1): below
    // 1 on the axis it is squashed along, above on the other. For the renderer to deform by.
    Vector3 squash() const;

    // A disabled body is frozen where it is: no gravity, no forces, no motion, no contacts.
    // Enabling it again resumes the motion it had.
    bool simulationEnabled() const { return simulationEnabled_; }
    void SetSimulationEnabled(bool enabled);

    // Transforms carried by the body (the bird's parts); each keeps its pose relative to the
    // body's centre and turns with the ring. Refit after changing their local poses.
    void Attach(Transform& part);
    void RefitAttachPoints();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State;

    void Build();
    float RingTurnDegrees() const;
    // From the ring points' positions, read once: each read composes a point's transform.
    const std::vector<Vector3>& ReadRingPositions() const;
    static Vector3 CentreOf(const std::vector<Vector3>& ring);
    float RingTurnDegrees(const std::vector<Vector3>& ring, Vector3 middle) const;
    void TearDownPoints();

    Settings settings_;
    std::vector<Rigidbody*> points_;
    Rigidbody* core_ = nullptr;
    bool simulationEnabled_ = true;
    std::unique_ptr<State> state_;
};

}  // namespace Engine
