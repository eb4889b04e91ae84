#pragma once

#include <array>
#include <optional>

#include "engine/core/Signal.hpp"
#include "game/framework/SingletonBehaviour.hpp"
#include "game/ui/AspectRatioType.hpp"
#include "game/ui/AspectRatioTypeData.hpp"
#include "game/ui/OrientationType.hpp"
#include "game/utils/MultiKeyDictionary.hpp"

// Measures the display and classifies it as one of the supported screen shapes, with its
// orientation. On a desktop the display is the window's drawable: the choice is made again each
// time its size changes (a resize, fullscreen), and aspectRatioChanged() tells the resolvers. A supported
// portrait display is filled whole; otherwise the game's view takes the portrait form of the chosen shape
// between bars (the game is a portrait game: a landscape window shows it so).
class AspectRatioCalculator : public SingletonBehaviour<AspectRatioCalculator> {
public:
    using AspectRatioTable = MultiKeyDictionary<AspectRatioType, OrientationType, AspectRatioTypeData>;

    // The supported shapes; walked in the order of TableOrder.
    static const AspectRatioTable aspectRatioDataCollection;
    static constexpr std::array<AspectRatioType, 5> TableOrder{
        AspectRatioType::_4x3, AspectRatioType::_16x9, AspectRatioType::_18x9, AspectRatioType::_185x9,
        AspectRatioType::_195x9};
    // A display within this much of a row's ratio is a supported one.
    static constexpr float SupportedDistance = 0.03f;

    // Authored: the choice inside the editor; the orientation also stays when the device reports
    // neither orientation.
    AspectRatioType selectedAspectRatioType = AspectRatioType::_16x9;
    OrientationType selectedOrientationType = OrientationType::Portrait;
    AspectRatioTypeData selectedAspectRatioDataType;

    AspectRatioType SelectedAspectRatioType() const { return selectedAspectRatioType; }
    OrientationType SelectedOrientationType() const { return selectedOrientationType; }
    const AspectRatioTypeData& SelectedAspectRatioDataType() const { return selectedAspectRatioDataType; }

    // Classifies the display's current resolution and fits the game's view to the choice.
    void SetResolutionRatioInBuild();

    // Sent after a new resolution was classified (the shape, or only the view within it, changed).
    Engine::Signal<>& aspectRatioChanged() { return aspectRatioChanged_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Classification {
        AspectRatioType type;
        OrientationType orientation;
        bool supported;
    };

    void AnswerToResolutionChanged();
    // Classifies and says so; a resize that keeps the shape, the orientation and whether it is
    // supported says nothing (a window dragged to size would repeat it every frame).
    void Classify(bool reportsUnchanged);
    // Whether the classification just made is written, remembering it.
    bool Reports(bool supported, bool reportsUnchanged);
    // The canvas and the letterbox take the display's own shape, or the portrait form of the
    // chosen shape.
    void FitViewToSelection(bool fillsDisplay) const;

    Engine::Signal<> aspectRatioChanged_;
    std::optional<Classification> reported_;
    Engine::Signal<>::Id resolutionConnection_ = 0;
};
