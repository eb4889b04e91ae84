#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace Engine {
class View;
}

// Opens and closes the views on the bus names the UI documents give them: each name sent shows
// the views that list it in showOn and hides those that list it in hideOn.
class ViewNavigator : public Engine::Component {
public:
    void ShowOn(const std::string& busName, Engine::View& view);
    void HideOn(const std::string& busName, Engine::View& view);
    // Shows and hides the views as that name would, without sending it: the views alone change,
    // and none of the name's other listeners answer.
    void Open(std::string_view busName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(const Engine::GameEventMessage& message);

    struct Step {
        std::string busName;
        Engine::Weak<Engine::View> view;
        bool show;
    };
    // A short table, searched in order: a landing's name is compared, never copied.
    std::vector<Step> steps_;
};
