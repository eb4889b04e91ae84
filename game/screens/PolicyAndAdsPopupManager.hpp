#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class View;
}

// The privacy policy popup: the link opens the policy page in the browser (only an http or https
// address, or a page shipped in the content folder, started without a shell), accept hides the
// popup, refuse quits the game.
class PolicyAndAdsPopupManager : public Engine::Component {
public:
    // Authored.
    Engine::View* view = nullptr;
    Engine::Button* policyLinkHitbox = nullptr;
    Engine::Button* policyAcceptHitbox = nullptr;
    Engine::Button* policyRefuseHitbox = nullptr;
    std::string policyLinkUrl;
    // Where a shipped page named by policyLinkUrl is looked for.
    std::filesystem::path shippedPagesFolder;

protected:
    void Start() override;

private:
    ButtonPress link_;
    ButtonPress accept_;
    ButtonPress refuse_;
};
