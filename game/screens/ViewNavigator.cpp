/*
 * Keeps a table of steps, each tying a bus name to a view and to showing or hiding it. Names sent
 * on the bus arrive at Answer, which passes them to Open; calling Open directly runs the same
 * steps without the bus.
 */
#include "game/screens/ViewNavigator.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/ui/View.hpp"

void ViewNavigator::ShowOn(const std::string& busName, Engine::View& view) {
    steps_.push_back({busName, Engine::Weak<Engine::View>(view), true});
}

void ViewNavigator::HideOn(const std::string& busName, Engine::View& view) {
    steps_.push_back({busName, Engine::Weak<Engine::View>(view), false});
}

void ViewNavigator::Awake() {
    Engine::UIEventBus::AddObserver<&ViewNavigator::Answer>(this);
}

void ViewNavigator::OnDestroy() {
    Engine::UIEventBus::RemoveObserver<&ViewNavigator::Answer>(this);
}

void ViewNavigator::Answer(const Engine::GameEventMessage& message) {
    Open(message.name);
}

void ViewNavigator::Open(std::string_view busName) {
    // The search does not stop at a match, as one name may move several views. If a name both
    // shows and hides the same view, the step added last is applied last.
    for (const Step& step : steps_) {
        Engine::View* view = step.view.get();
        if (view == nullptr || step.busName != busName) {
            continue;
        }
        if (step.show) {
            view->Show();
        } else {
            view->Hide();
        }
    }
}
