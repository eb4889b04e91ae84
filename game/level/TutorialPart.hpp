#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {
class ScreenLabel;
class SpriteRenderer;
}  // namespace Engine

// One hint of the first level: pictures and labels in the game world that fade in and out together.
// Each picture's and label's authored colour is the hint fully shown; the hint's opacity (0 to 1)
// scales their alpha; it is 0 from creation until a fade in. One fade tween is made at creation and reused
// for every fade, so fading during a match creates nothing.
class TutorialPart : public Engine::Component {
public:
    // Authored: the landing counts (the game state's pillarReached) at which the hint fades in and
    // out, and the seconds each fade takes.
    int pillarReachedFadeInTrigger = 0;
    float fadeInTime = 0.0f;
    int pillarReachedFadeOutTrigger = 0;
    float fadeOutTime = 0.0f;
    std::vector<Engine::SpriteRenderer*> spriteRendererCollection;
    // Each label's text is in a TextLabel on the label's object.
    std::vector<Engine::ScreenLabel*> textCollection;
    // Authored: the text table key of each label of textCollection, in the same order; the texts are
    // shown in the saved language from the hint's creation.
    std::vector<std::string> textKeyCollection;
    // Authored: the course index of the pillar the hint stands beside. Where the hint's object stands
    // is the middle of that pillar's top front edge; its pictures and labels are placed from there.
    int pillarIndex = 0;

    // Opacity 1 (FadeIn) or 0 (FadeOut): at once when instant or when the fade time is not above 0,
    // else over fadeInTime or fadeOutTime from the opacity the hint has now. Either stops a fade
    // under way.
    void FadeIn(bool instant);
    void FadeOut(bool instant);

    float opacity() const { return opacity_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FadeTo(float end, float seconds, bool instant);
    void SetOpacity(float value);
    // Looks the labels' texts up in the game state's language table, in the saved language.
    void ShowTexts();

    float opacity_ = 0.0f;
    Engine::Tweener<float> fadeTween_;
    // The authored alphas, fully shown.
    std::vector<float> spriteAlphas_;
    std::vector<float> textAlphas_;
};
