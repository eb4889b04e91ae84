#pragma once

#include <string>

#include "engine/core/Component.hpp"

namespace Engine {
class TextLabel;
}

// The Endless button's line: the best Endless score after the text of bestTextLanguageName ("Best
// 57"), in the saved language; written on the first frame and whenever the menu opens.
class EndlessBestLabel : public Engine::Component {
public:
    Engine::TextLabel* value = nullptr;
    std::string bestTextLanguageName;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;
};
