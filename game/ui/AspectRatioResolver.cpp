/*
 * Applies the chosen shape once when the scene's objects are awake, then again on each signal from
 * the calculator until the resolver is destroyed. Each pass reads the shape anew, places the
 * objects first and frames the camera last.
 */
#include "game/ui/AspectRatioResolver.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "game/ui/AspectRatioCalculator.hpp"
#include "game/ui/AspectRatioObject.hpp"

void AspectRatioResolver::LateAwake() {
    EnhancedBehaviour::LateAwake();
    Apply();
    calculator_ = &AspectRatioCalculator::Instance();
    // The handler captures this resolver, so the connection must not outlive it; OnDestroy drops
    // it.
    changedConnection_ = calculator_->aspectRatioChanged().Connect([this] { Apply(); });
}

void AspectRatioResolver::OnDestroy() {
    // The calculator lives across scenes; when it went first its signal went with it.
    if (changedConnection_ != 0 && AspectRatioCalculator::HasInstance() &&
        &AspectRatioCalculator::Instance() == calculator_) {
        // The id belongs to the calculator that issued it, hence the address comparison before it
        // is used.
        calculator_->aspectRatioChanged().Disconnect(changedConnection_);
    }
    changedConnection_ = 0;
    calculator_ = nullptr;
    EnhancedBehaviour::OnDestroy();
}

void AspectRatioResolver::Apply() {
    for (const auto& entry : gameobjectCollection) {
        entry.second->FixOwnAspectRatio();
    }
    const AspectRatioType type = AspectRatioCalculator::Instance().SelectedAspectRatioType();
    const auto framing = ortographicSizeCollection.find(type);
    if (framing == ortographicSizeCollection.end()) {
        throw Engine::KeyNotFoundException(std::string(ToMemberName(type)));
    }
    if (mainCamera == nullptr) {
        throw Engine::NullReferenceException("the camera the aspect ratio resolver adapts");
    }
    if (mainCamera->orthographic) {
        mainCamera->orthographicSize = framing->second;
    } else {
        mainCamera->fieldOfView = framing->second;
    }
    const Engine::Vector2 canvas = Engine::CanvasScaler::canvasSize();
    // Width over height of the canvas: a canvas of 1080 by 1920 gives 0.5625.
    mainCamera->aspect = canvas.x / canvas.y;
}
