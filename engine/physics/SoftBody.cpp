/*
 * Simulates a squashy body as a ring of small rigid spheres around a core, with springs solved
 * before each physics step and attached transforms posed from the ring afterwards. Build creates
 * the points, and the nested State listens to the world: it runs the springs, moves the object to
 * the core, tracks touched colliders and then poses the parts. Ring points come first in points_,
 * index for index with restOffsets, and the core comes last; the shape calculations depend on that
 * order. The ring's turn is measured afresh from point positions, while rightedTurn holds the
 * share of it that the parts do not show.
 */
#include "engine/physics/SoftBody.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"
#include "engine/physics/PhysicsStepListener.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldNative.hpp"
#include "engine/physics/RigidbodyNative.hpp"
#include "engine/physics/SoftBodyPoint.hpp"
#include "engine/physics/SoftBodySprings.hpp"

namespace Engine {

namespace {

// Every soft body gets its own ignore group; negative, so they never meet a group chosen by hand.
int NextIgnoreGroup() {
    // The first body gets -1, the next -2, and so on; a number is not handed out again when its
    // body goes.
    static int last = 0;
    return --last;
}

}  // namespace

// One State serves all points of a body, so contacts found by different spheres meet in a single
// touched list.
struct SoftBody::State final : PhysicsStepListener, PhysicsCallbacks {
    struct Touch {
        // The weak reference tells whether the collider still exists, and the id whether it is
        // still the one recorded; an entry counts only while both hold.
        Weak<Collider> collider;
        std::uint32_t id = 0;
    };
    struct Part {
        // A plain pointer that may dangle once the part's object is destroyed, so alive has to be
        // checked before it is used.
        Transform* transform = nullptr;
        Weak<GameObject> alive;
        // Pose in the body's frame at rest (the object's frame, unscaled).
        Vector3 position;
        Quaternion rotation;
        // The local pose last written: anything else was set by game code.
        Vector3 writtenPosition;
        Quaternion writtenRotation;
    };

    // Room for more colliders touched at once than a body meets, so a crowded step of a match
    // does not grow the list.
    explicit State(SoftBody& body) : owner(body) { touched.reserve(16); }

    void BeforeStep(float deltaTime) override;
    void AfterStep() override;
    void AfterPosesWritten() override { UpdateParts(); }
    void AfterContactsFound() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // Whether the collider is new to the body (and now counts as touched).
    bool Touches(Collider& other);
    void Capture(Part& part) const;
    void UpdateParts();

    SoftBody& owner;
    PhysicsWorld* world = nullptr;
    int ignoreGroup = NextIgnoreGroup();
    SoftBodySprings springs;
    // Ring points' rest offsets in the object's frame, core excluded.
    std::vector<Vector3> restOffsets;
    std::vector<Touch> touched;
    std::vector<Part> parts;
    // Scratch for the ring points' positions, one entry a point.
    mutable std::vector<Vector3> ringPositions;
    // Degrees of the ring's turn the parts do not show (see Settings::uprightRate).
    float rightedTurn = 0.0f;
    float lastDeltaTime = 0.0f;
};

void SoftBody::State::BeforeStep(float deltaTime) {
    // Kept even while the simulation is off, because AfterStep receives no step length of its own.
    lastDeltaTime = deltaTime;
    if (owner.simulationEnabled_) {
        const SoftBody::Settings& settings = owner.settings_;
        const float speed = settings.restingSpeed;
        // Squares are compared to spare a root: with a resting speed of 2, a core moving at 1.5
        // gives 2.25 < 4 and counts as resting. A resting speed of 0 never does, as the comparison
        // is strict.
        const bool resting = owner.core_->velocity().sqrMagnitude() < speed * speed;
        // The springs get the ring's plane normal and the velocity gravity adds in one step, so
        // the solver can account for the fall it has to hold up. Outside rest the spin damping is
        // passed as 0, which leaves rolling in motion undamped.
        springs.Solve(owner.points_, settings.stiffness, settings.damping,
                      owner.transform().rotation() * Vector3::forward(), PhysicsWorld::gravity() * deltaTime,
                      world->native().dispatcher, resting ? settings.restingSpinDamping : 0.0f, deltaTime);
    }
}

void SoftBody::State::AfterStep() {
    // Before the points' transforms are written, so moving their parent does not move them.
    owner.transform().SetPosition(owner.core_->position());
    const SoftBody::Settings& settings = owner.settings_;
    if (settings.uprightRate > 0.0f && owner.simulationEnabled_ &&
        owner.core_->velocity().sqrMagnitude() < settings.restingSpeed * settings.restingSpeed) {
        const float turn = owner.RingTurnDegrees();
        // The measured turn jumps between 180 and -180, so the difference is taken the short way
        // round: a turn of -179 with 170 righted shows as 11 degrees, not -349.
        const float shown = Mathf::DeltaAngle(0.0f, turn - rightedTurn);
        // Only the shown angle decays; the ring itself is not touched. With a turn of 30, nothing
        // righted and a rate times step of 0.1, the parts go on showing about 27.1 degrees and
        // rightedTurn becomes about 2.9. The exponential makes the result independent of how the
        // time is cut into steps.
        rightedTurn = turn - shown * std::exp(-settings.uprightRate * lastDeltaTime);
    }
}

void SoftBody::State::AfterContactsFound() {
    // An entry stays while at least one point, core included, still touches the collider. That is
    // what keeps a ring rolling over a floor from reporting it again for each new sphere that
    // lands.
    std::erase_if(touched, [this](const Touch& touch) {
        const Collider* other = touch.collider.get();
        if (other == nullptr || other->native().id != touch.id) {
            return true;
        }
        for (Rigidbody* point : owner.points_) {
            const Collider* own = point->GetComponent<Collider>();
            if (own != nullptr && world->native().IsTouching(*own, *other)) {
                return false;
            }
        }
        return true;
    });
}

// Answers and records in one go, so a second call for the same collider returns false until
// AfterContactsFound or a reset drops the entry. Collisions and triggers share the list.
bool SoftBody::State::Touches(Collider& other) {
    if (!owner.simulationEnabled_) {
        return false;
    }
    for (const Touch& touch : touched) {
        if (touch.collider == &other && touch.id == other.native().id) {
            return false;
        }
    }
    touched.push_back({Weak<Collider>(&other), other.native().id});
    return true;
}

void SoftBody::State::OnCollisionEnter(const Collision& collision) {
    // Touches runs before the callback is tested, so a contact is recorded even with no callback
    // set; one assigned later is not told of colliders already touched.
    if (Touches(*collision.collider) && owner.onCollisionEnter) {
        owner.onCollisionEnter(collision);
    }
}

void SoftBody::State::OnTriggerEnter(Collider& other) {
    if (Touches(other) && owner.onTriggerEnter) {
        owner.onTriggerEnter(other);
    }
}

// Takes the part's present world pose as its rest pose, with the object's position and rotation
// removed. For an object at (5, 0) turned 90 degrees about z, a part at (5, 1) is stored at (1,
// 0). The ring's own turn is not removed; UpdateParts adds it.
void SoftBody::State::Capture(Part& part) const {
    const Transform& root = owner.transform();
    const Quaternion inverse = Quaternion::Inverse(root.rotation());
    part.position = inverse * (part.transform->position() - root.position());
    part.rotation = inverse * part.transform->rotation();
}

void SoftBody::State::UpdateParts() {
    // Without points there is no ring to read, and the average in CentreOf would divide by zero.
    if (parts.empty() || owner.points_.empty()) {
        return;
    }
    const std::vector<Vector3>& ring = owner.ReadRingPositions();
    const Vector3 centre = CentreOf(ring);
    // The ring's turn, less the righted share, is applied inside the object's frame. Parts sit
    // around the ring's centre rather than the core, so they follow the ring when the core lags or
    // leads it.
    const Quaternion frame =
        owner.transform().rotation() *
        Quaternion::AngleAxis(owner.RingTurnDegrees(ring, centre) - rightedTurn, Vector3::forward());
    for (Part& part : parts) {
        if (!part.alive) {
            // Destroyed parts are only passed over here; RefitAttachPoints removes them from the
            // list.
            continue;
        }
        part.transform->SetPosition(centre + frame * part.position);
        part.transform->SetRotation(frame * part.rotation);
        // Read back instead of computed, so that RefitAttachPoints compares against what the
        // transform really holds, rounding included.
        part.writtenPosition = part.transform->localPosition();
        part.writtenRotation = part.transform->localRotation();
    }
}

SoftBody::SoftBody() : state_(std::make_unique<State>(*this)) {}

// Defined here because the unique_ptr needs the complete State type to delete it.
SoftBody::~SoftBody() = default;

void SoftBody::Configure(const Settings& settings) {
    // Checked before anything is stored, so a throw leaves the old settings and points intact.
    // Before Awake the settings are merely kept, and Build uses them when it runs.
    if (settings.pointCount < 3) {
        throw ArgumentOutOfRangeException("pointCount", std::to_string(settings.pointCount),
                                          "A soft body needs at least three points.");
    }
    settings_ = settings;
    if (HasAwoken()) {
        TearDownPoints();
        Build();
    }
}

void SoftBody::Awake() {
    Build();
}

// Appends to points_ and restOffsets, so both must be empty on entry: Awake finds them so, and
// Configure calls TearDownPoints first.
void SoftBody::Build() {
    State& state = *state_;
    Transform& root = transform();
    const Vector3 origin = root.position();
    const Quaternion rotation = root.rotation();
    const int count = settings_.pointCount;
    auto makeBody = [&](const std::string& name, Vector3 offset, float radius, float mass) -> Rigidbody& {
        GameObject& object = GameObject::Create(name, &root);
        object.SetTag(gameObject().tag());
        // World poses are written after parenting, so the object's scale does not stretch the
        // ring: the radius is in world units.
        object.transform().SetPosition(origin + rotation * offset);
        object.transform().SetRotation(rotation);
        Rigidbody& body = object.AddComponent<Rigidbody>();
        // The springs act from outside Bullet, which could otherwise put a single point to sleep.
        // The flag only reaches the Bullet body through ApplyMassProperties.
        body.native().neverSleeps = true;
        body.SetMass(mass);
        // The spheres only stand for where the ring is: turning freely, those underneath would
        // roll like ball bearings and the ring would slide off whatever it stands on.
        body.SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationY |
                            RigidbodyConstraints::FreezeRotationZ);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIgnoreGroup(state.ignoreGroup);
        object.AddComponent<SoftBodyPoint>().Bind(*this, state);
        return body;
    };
    for (int i = 0; i < count; ++i) {
        // Points are spread evenly and counter-clockwise from the x axis: four points at radius 1
        // lie at (1, 0), (0, 1), (-1, 0) and (0, -1).
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        const Vector3 offset{settings_.radius * std::cos(angle), settings_.radius * std::sin(angle), 0.0f};
        state.restOffsets.push_back(offset);
        points_.push_back(
            &makeBody("Point " + std::to_string(i), offset, settings_.pointRadius, settings_.pointMass));
    }
    // Added after the ring and without a rest offset, so an index past the end of restOffsets
    // means the core.
    core_ = &makeBody("Core", Vector3::zero(), settings_.coreRadius, settings_.coreMass);
    points_.push_back(core_);

    state.springs.Build(static_cast<std::size_t>(count), settings_.radius);
    state.ringPositions.reserve(static_cast<std::size_t>(count));
    // New points start out dynamic. If the body was frozen before the rebuild, the flag is flipped
    // first, since SetSimulationEnabled does nothing when the value is unchanged.
    if (!simulationEnabled_) {
        simulationEnabled_ = true;
        SetSimulationEnabled(false);
    }
}

void SoftBody::TearDownPoints() {
    for (Rigidbody* point : points_) {
        // Immediate, so the old spheres are gone before Build creates their successors in the same
        // place.
        DestroyImmediate(point->gameObject());
    }
    points_.clear();
    core_ = nullptr;
    state_->springs.Build(0, 0.0f);
    state_->restOffsets.clear();
    state_->touched.clear();
}

void SoftBody::OnEnable() {
    for (Rigidbody* point : points_) {
        point->gameObject().SetActive(true);
    }
    PhysicsWorld& world = PhysicsWorld::Instance();
    // Remembered so that OnDisable unregisters from the very world this was registered with.
    state_->world = &world;
    world.native().AddListener(*state_);
}

// Stops the stepping first, then forgets the touches, so a collider still in contact counts as new
// after enabling. Points are switched off only when the component alone is disabled; otherwise, as
// children, they follow their object.
void SoftBody::OnDisable() {
    if (PhysicsWorld* world = state_->world) {
        world->native().RemoveListener(*state_);
        state_->world = nullptr;
    }
    state_->touched.clear();
    // Disabled on its own (not with its object): the points would drift apart without springs.
    if (!gameObject().IsDestroyRequested() && gameObject().activeInHierarchy() && !IsDestroyRequested()) {
        for (Rigidbody* point : points_) {
            point->gameObject().SetActive(false);
        }
    }
}

void SoftBody::OnDestroy() {
    // When the whole object is going, its children go with it; when only this component is
    // removed, the points would be left behind.
    if (!gameObject().IsDestroyRequested()) {
        for (Rigidbody* point : points_) {
            Destroy(point->gameObject());
        }
    }
    points_.clear();
    core_ = nullptr;
}

void SoftBody::AddForce(Vector3 force, ForceMode mode) {
    if (!simulationEnabled_ || points_.empty()) {
        return;
    }
    // Force and Impulse are divided by mass later, so sharing them by mass gives each point the
    // same change of velocity. With the default settings the total is 1.5: an impulse of 3 gives
    // 0.2 to each ring point and 1 to the core, a change of 2 for both.
    const bool shared = mode == ForceMode::Force || mode == ForceMode::Impulse;
    float total = 0.0f;
    for (const Rigidbody* point : points_) {
        total += point->mass();
    }
    for (Rigidbody* point : points_) {
        point->AddForce(shared ? force * (point->mass() / total) : force, mode);
    }
}

// Turns the torque into one angular velocity change for the whole body, then gives each point the
// matching linear velocity, since the spheres themselves cannot rotate. The early return on zero
// torque also keeps the axis from being taken from a vector without direction.
void SoftBody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!simulationEnabled_ || points_.empty() || torque.sqrMagnitude() == 0.0f) {
        return;
    }
    const Vector3 axis = torque.normalized();
    const Vector3 middle = centre();
    float inertia = 0.0f;
    for (const Rigidbody* point : points_) {
        const Vector3 arm = point->position() - middle;
        // Only the part of the arm at right angles to the axis counts. Ten points of 0.1 at radius
        // 1 about z add up to 1, and a core at the centre adds nothing.
        const Vector3 across = arm - axis * Vector3::Dot(arm, axis);
        inertia += point->mass() * across.sqrMagnitude();
    }
    // With the points all on the axis there is nothing to spin, and the division below would fail.
    if (inertia <= 0.0f) {
        return;
    }
    const float dt = Time::fixedDeltaTime();
    Vector3 spin;
    switch (mode) {
        case ForceMode::Force:
            spin = torque * (dt / inertia);
            break;
        case ForceMode::Acceleration:
            spin = torque * dt;
            break;
        case ForceMode::Impulse:
            spin = torque / inertia;
            break;
        case ForceMode::VelocityChange:
            spin = torque;
            break;
        default:
            throw ArgumentOutOfRangeException("mode", std::to_string(static_cast<int>(mode)));
    }
    for (Rigidbody* point : points_) {
        // Mass and time are already in spin, so the effect goes in as a plain velocity change. A
        // spin of 2 about z moves a point at arm (1, 0, 0) by (0, 2, 0).
        point->AddForce(Vector3::Cross(spin, point->position() - middle), ForceMode::VelocityChange);
    }
}

void SoftBody::MoveTo(Vector3 position) {
    Transform& root = transform();
    // The object first: its points are its children, placed after it in the world.
    root.SetPosition(position);
    const Quaternion rotation = root.rotation();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Rigidbody& point = *points_[i];
        const Vector3 offset = i < state_->restOffsets.size() ? state_->restOffsets[i] : Vector3::zero();
        point.SetPositionAndRotation(position + rotation * offset, rotation);
        point.SetVelocity(Vector3::zero());
        point.SetAngularVelocity(Vector3::zero());
    }
    // Contacts remembered by the springs belong to the old place. The ring is back in its rest
    // shape with no turn, so nothing is left to right, and the parts are posed now rather than
    // after the next step.
    state_->springs.ForgetContacts();
    state_->rightedTurn = 0.0f;
    state_->UpdateParts();
}

// Averages the ring only: the loop stops before the core. Before the points are built the object's
// position stands in.
Vector3 SoftBody::centre() const {
    const std::size_t ring = state_->restOffsets.size();
    if (ring == 0) {
        return transform().position();
    }
    Vector3 sum;
    for (std::size_t i = 0; i < ring; ++i) {
        sum += points_[i]->position();
    }
    return sum / static_cast<float>(ring);
}

Quaternion SoftBody::ringRotation() const {
    return Quaternion::AngleAxis(RingTurnDegrees(), Vector3::forward());
}

Quaternion SoftBody::partsRotation() const {
    return Quaternion::AngleAxis(RingTurnDegrees() - state_->rightedTurn, Vector3::forward());
}

float SoftBody::RingTurnDegrees() const {
    if (state_->restOffsets.empty()) {
        return 0.0f;
    }
    const std::vector<Vector3>& ring = ReadRingPositions();
    return RingTurnDegrees(ring, CentreOf(ring));
}

// Returns a shared buffer that the next call overwrites, so the reference must not be kept across
// another read. Reusing it spares an allocation on each measurement.
const std::vector<Vector3>& SoftBody::ReadRingPositions() const {
    std::vector<Vector3>& ring = state_->ringPositions;
    ring.resize(state_->restOffsets.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i] = points_[i]->position();
    }
    return ring;
}

// The ring must not be empty, as the sum is divided by its size.
Vector3 SoftBody::CentreOf(const std::vector<Vector3>& ring) {
    Vector3 sum;
    for (const Vector3& position : ring) {
        sum += position;
    }
    return sum / static_cast<float>(ring.size());
}

float SoftBody::RingTurnDegrees(const std::vector<Vector3>& ring, Vector3 middle) const {
    const std::vector<Vector3>& rest = state_->restOffsets;
    if (rest.empty()) {
        return 0.0f;
    }
    // The best-fit turn of the ring in its plane: the angle that carries the rest offsets
    // closest (least squares) onto the current ones.
    const Quaternion inverse = Quaternion::Inverse(transform().rotation());
    // Sums of cross and dot products of each rest offset with its current one. A point at rest on
    // (1, 0) and now on (0, 1) adds 1 to the sine and 0 to the cosine, which gives 90 degrees.
    // Summing before atan2 avoids averaging angles that wrap at 180, and z is left out because the
    // ring is flat.
    float sine = 0.0f;
    float cosine = 0.0f;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const Vector3 now = inverse * (ring[i] - middle);
        sine += rest[i].x * now.y - rest[i].y * now.x;
        cosine += rest[i].x * now.x + rest[i].y * now.y;
    }
    return std::atan2(sine, cosine) * 180.0f / std::numbers::pi_v<float>;
}

Vector3 SoftBody::squash() const {
    const std::size_t ring = state_->restOffsets.size();
    if (ring == 0) {
        return Vector3::one();
    }
    // For a regular ring of three or more points the mean square of either coordinate is r^2/2
    // whatever its turn, so the ratio to that measures the stretch along each axis.
    const Quaternion inverse = Quaternion::Inverse(transform().rotation());
    const Vector3 middle = centre();
    float xx = 0.0f;
    float yy = 0.0f;
    for (std::size_t i = 0; i < ring; ++i) {
        const Vector3 now = inverse * (points_[i]->position() - middle);
        xx += now.x * now.x;
        yy += now.y * now.y;
    }
    // Four points at radius 1 give 2, the same as their sum of x squares at rest, so the ratio is
    // 1. With each y halved, yy is 0.5 and the result on that axis is 0.5.
    const float rest = settings_.radius * settings_.radius * 0.5f * static_cast<float>(ring);
    return {std::sqrt(xx / rest), std::sqrt(yy / rest), 1.0f};
}

void SoftBody::SetSimulationEnabled(bool enabled) {
    if (simulationEnabled_ == enabled) {
        return;
    }
    simulationEnabled_ = enabled;
    // Kinematic points hold their velocities (and whatever is set meanwhile) and take them up
    // again when they turn dynamic.
    for (Rigidbody* point : points_) {
        point->SetIsKinematic(!enabled);
        point->SetDetectCollisions(enabled);
    }
    // Frozen points detect nothing, so old entries would be stale; after enabling, a collider
    // still underneath is new again.
    state_->touched.clear();
}

void SoftBody::Attach(Transform& part) {
    State::Part attached;
    attached.transform = &part;
    attached.alive = Weak<GameObject>(&part.gameObject());
    state_->Capture(attached);
    // The current local pose counts as written, so a later refit leaves the part alone unless it
    // has been posed since.
    attached.writtenPosition = part.localPosition();
    attached.writtenRotation = part.localRotation();
    state_->parts.push_back(attached);
}

void SoftBody::RefitAttachPoints() {
    // Comes first because the loop below follows the plain transform pointers.
    std::erase_if(state_->parts, [](const State::Part& part) { return !part.alive; });
    for (State::Part& part : state_->parts) {
        // Only parts game code has posed again: the others keep their rest pose, which writing
        // them in a turned or squashed ring has not changed.
        if (!part.transform->localPosition().Equals(part.writtenPosition) ||
            !part.transform->localRotation().Equals(part.writtenRotation)) {
            state_->Capture(part);
        }
    }
    // Puts the parts back on the ring at once, including those just captured, and records the
    // poses the next refit compares with.
    state_->UpdateParts();
}

}  // namespace Engine
