/*
 * Connects the three buttons on the first frame, so their hitboxes must be set by then. The link's
 * address and folder are read at the press.
 */
#include "game/screens/PolicyAndAdsPopupManager.hpp"

#include "engine/core/Application.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/ui/View.hpp"

void PolicyAndAdsPopupManager::Start() {
    link_.Connect(*policyLinkHitbox,
                  [this] { Engine::UrlOpener::OpenURL(policyLinkUrl, shippedPagesFolder); });
    accept_.Connect(*policyAcceptHitbox, [this] { view->Hide(); });
    refuse_.Connect(*policyRefuseHitbox, [] { Engine::Application::Quit(); });
}
