/*
 * Matches the screen's shape to a small table of aspect ratios and gives the canvas scaler a view
 * shape to suit. Outside the editor, Awake measures once and then listens for resolution changes;
 * both ways lead to Classify, which updates the selection, fits the view and logs the outcome. In
 * the editor the selection already set is used as it stands. The last outcome logged or passed
 * over is remembered, so that resizing a window does not repeat the same message.
 */
#include "game/ui/AspectRatioCalculator.hpp"

#include <cmath>
#include <string>

#include <fmt/core.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace {

constexpr int TargetFrameRate = 60;

AspectRatioCalculator::AspectRatioTable MakeTable() {
    struct Row {
        AspectRatioType type;
        int width;
        int height;
        float landscape;
        float portrait;
    };
    // The ratios are the two-decimal values the layouts were made against, not width / height.
    constexpr Row rows[] = {
        {AspectRatioType::_4x3, 2000, 1500, 1.33f, 0.75f},
        {AspectRatioType::_16x9, 2048, 1152, 1.77f, 0.56f},
        {AspectRatioType::_18x9, 2160, 1080, 2.0f, 0.5f},
        {AspectRatioType::_185x9, 2960, 1440, 2.05f, 0.48f},
        {AspectRatioType::_195x9, 2436, 1125, 2.16f, 0.46f},
    };
    AspectRatioCalculator::AspectRatioTable table;
    for (const Row& row : rows) {
        table[row.type].emplace(OrientationType::Landscape,
                                AspectRatioTypeData{row.landscape, {row.width, row.height}});
        // The same size turned on its side: 2048 by 1152 is stored as 1152 by 2048.
        table[row.type].emplace(OrientationType::Portrait,
                                AspectRatioTypeData{row.portrait, {row.height, row.width}});
    }
    return table;
}

std::string Number(float value) {
    // fmt writes the shortest form that reads back as the same float, so 1.5 stays "1.5" where
    // std::to_string would give "1.500000".
    return fmt::format("{}", value);
}

}  // namespace

const AspectRatioCalculator::AspectRatioTable AspectRatioCalculator::aspectRatioDataCollection = MakeTable();

void AspectRatioCalculator::Awake() {
    // The base call comes first, because the check below depends on which calculator holds the
    // instance.
    SingletonBehaviour::Awake();
    // A second calculator has been refused (and is being destroyed): the first one measures.
    if (!HasInstance() || &Instance() != this) {
        return;
    }
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    if (Engine::Platform::isEditor()) {
        // Nothing is measured here and no resolution change is listened for: the type and
        // orientation already selected decide the row.
        selectedAspectRatioDataType =
            aspectRatioDataCollection.Get(selectedAspectRatioType, selectedOrientationType);
        FitViewToSelection(false);
        return;
    }
    const Engine::Resolution resolution = Engine::Screen::currentResolution();
    const Engine::PixelRect safeArea = Engine::Screen::safeArea();
    std::string message = "Device model is: ";
    message.append(Engine::Screen::deviceModel())
        .append("\nCurrent resolution is ")
        .append(std::to_string(resolution.width))
        .append(" width and ")
        .append(std::to_string(resolution.height))
        .append(" height\nCurrent Safe Area is ")
        .append(Number(safeArea.width))
        .append(" width and ")
        .append(Number(safeArea.height))
        .append("height\nCurrent Screen dimensions are ")
        .append(std::to_string(Engine::Screen::width()))
        .append(" width and ")
        .append(std::to_string(Engine::Screen::height()))
        .append(" height\n \n");
    Engine::Log::Info(message);
    // The first classification is done before the connection is made, and it does not emit
    // aspectRatioChanged_.
    SetResolutionRatioInBuild();
    resolutionConnection_ =
        Engine::Screen::resolutionChanged().Connect([this] { AnswerToResolutionChanged(); });
}

void AspectRatioCalculator::OnDestroy() {
    // The connected lambda holds this, so it has to be cut off before the object goes. 0 stands
    // for no connection, which makes a second call do nothing.
    if (resolutionConnection_ != 0) {
        Engine::Screen::resolutionChanged().Disconnect(resolutionConnection_);
        resolutionConnection_ = 0;
    }
    SingletonBehaviour::OnDestroy();
}

void AspectRatioCalculator::SetResolutionRatioInBuild() {
    Classify(true);
}

// Selection and view are updated on each call; reportsUnchanged governs only the logging, true for
// a direct request and false for a resize.
void AspectRatioCalculator::Classify(bool reportsUnchanged) {
    const Engine::Resolution resolution = Engine::Screen::currentResolution();
    const float ratio = static_cast<float>(resolution.width) / static_cast<float>(resolution.height);
    switch (Engine::Screen::orientation()) {
        case Engine::ScreenOrientation::LandscapeLeft:
        case Engine::ScreenOrientation::LandscapeRight:
            selectedOrientationType = OrientationType::Landscape;
            break;
        case Engine::ScreenOrientation::Portrait:
        case Engine::ScreenOrientation::PortraitUpsideDown:
            selectedOrientationType = OrientationType::Portrait;
            break;
        // An unknown orientation keeps the one selected before, so the rows below are still read
        // from a definite column.
        case Engine::ScreenOrientation::Unknown:
            break;
    }
    selectedAspectRatioDataType = {};
    const std::string orientation(ToMemberName(selectedOrientationType));
    for (const AspectRatioType type : TableOrder) {
        const AspectRatioTypeData& row = aspectRatioDataCollection.Get(type, selectedOrientationType);
        // The first row near enough wins, even if a later one is nearer. The order matters most in
        // portrait, where 0.50, 0.48 and 0.46 lie only 0.02 apart. A distance is needed at all
        // because a true 2048 by 1152 screen measures about 1.778 against the table's 1.77.
        if (std::abs(row.ratio - ratio) < SupportedDistance) {
            selectedAspectRatioDataType = row;
            selectedAspectRatioType = type;
            // Only a supported portrait screen fills the display; a landscape one gets the row's
            // portrait dimensions.
            FitViewToSelection(selectedOrientationType == OrientationType::Portrait);
            // By now the selection and the view are in place, so returning here leaves out the
            // message alone.
            if (!Reports(true, reportsUnchanged)) {
                return;
            }
            std::string message = "Aspect Ratio Data is:\nOrientation = ";
            message.append(orientation)
                .append("\nCurrent Ratio = ")
                .append(Number(ratio))
                .append(" (Supported)\nAspect Ratio Selected = ")
                .append(ToMemberName(type))
                .append("\n \n");
            Engine::Log::Info(message);
            return;
        }
    }
    // Nothing near: the nearest row, the earlier one on a tie. A ratio that is not a number (a
    // drawable of no height) is near to none and takes the first row.
    AspectRatioType nearest = TableOrder.front();
    // For a landscape ratio of 1.50 with no row near enough, the distances start at 0.17 for 1.33
    // and 0.27 for 1.77, so the 4x3 row is taken.
    float nearestDistance =
        std::abs(aspectRatioDataCollection.Get(nearest, selectedOrientationType).ratio - ratio);
    for (const AspectRatioType type : TableOrder) {
        const float distance =
            std::abs(aspectRatioDataCollection.Get(type, selectedOrientationType).ratio - ratio);
        if (distance < nearestDistance) {
            nearest = type;
            nearestDistance = distance;
        }
    }
    selectedAspectRatioDataType = aspectRatioDataCollection.Get(nearest, selectedOrientationType);
    selectedAspectRatioType = nearest;
    // An unsupported shape keeps the proportions of the nearest row instead of taking the
    // display's own.
    FitViewToSelection(false);
    if (!Reports(false, reportsUnchanged)) {
        return;
    }
    std::string message = "Aspect Ratio Data is:\nOrientation = ";
    message.append(orientation)
        .append("\nCurrent Ratio = ")
        .append(Number(ratio))
        .append(" (Unsupported)\nAspect Ratio Selected  = ")
        .append(ToMemberName(nearest))
        .append("\n \n");
    Engine::Log::Warning(message);
}

void AspectRatioCalculator::AnswerToResolutionChanged() {
    // A minimised window has a drawable of no size: there is no shape to take, and the layout
    // stays as it was for the window's return.
    const Engine::Resolution resolution = Engine::Screen::currentResolution();
    if (resolution.width <= 0 || resolution.height <= 0) {
        return;
    }
    Classify(false);
    // Sent after Classify, so listeners find the new selection and view in place. It is sent even
    // when the row is the same, since the size may still have changed.
    aspectRatioChanged_.Emit();
}

bool AspectRatioCalculator::Reports(bool supported, bool reportsUnchanged) {
    const Classification now{selectedAspectRatioType, selectedOrientationType, supported};
    // Nothing is remembered before the first call, which therefore counts as a change. Going from
    // a supported 16x9 to an unsupported shape nearest to 16x9 counts as one too, because the
    // supported flag differs.
    const bool unchanged = reported_ && reported_->type == now.type &&
                           reported_->orientation == now.orientation && reported_->supported == now.supported;
    // Stored whether or not a message follows, so the next call compares with the latest
    // classification.
    reported_ = now;
    return reportsUnchanged || !unchanged;
}

void AspectRatioCalculator::FitViewToSelection(bool fillsDisplay) const {
    if (fillsDisplay) {
        const Engine::Resolution resolution = Engine::Screen::currentResolution();
        Engine::CanvasScaler::SetViewShape(static_cast<float>(resolution.width),
                                           static_cast<float>(resolution.height));
        return;
    }
    // The portrait row is read whatever the selected orientation: 18x9 gives 1080 by 2160 on a
    // landscape screen as well.
    const AspectRatioTypeData& portrait =
        aspectRatioDataCollection.Get(selectedAspectRatioType, OrientationType::Portrait);
    Engine::CanvasScaler::SetViewShape(static_cast<float>(portrait.dimensions.first),
                                       static_cast<float>(portrait.dimensions.second));
}
