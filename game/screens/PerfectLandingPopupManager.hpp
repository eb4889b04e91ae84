#pragma once

#include <map>

#include "engine/core/Component.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/ui/UiSprite.hpp"

namespace Engine {
class UiImage;
class View;
}  // namespace Engine

// The "Perfect!" badge, in the saved language's picture (chosen on the first frame), restarted on
// every perfect landing and hidden at "Match Started".
class PerfectLandingPopupManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;
    Engine::UiImage* image = nullptr;
    std::map<Engine::SystemLanguage, Engine::UiSprite> spriteCollection;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AnswerToPerfectLanding();
    void AnswerToMatchStarted();
};
