#pragma once

namespace Engine {
class CanvasGroup;
class TextLabel;
class UiImage;
}  // namespace Engine

// One golden-coin slot of the Story level end: the coin's icon, and the bonus it pays with the
// group that fades the bonus in.
struct CollectibleEndLevelData {
    Engine::UiImage* iconImage = nullptr;
    Engine::TextLabel* bonusValue = nullptr;
    Engine::CanvasGroup* bonusCanvasGroup = nullptr;
};
