#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "game/ui/AspectRatioType.hpp"

// The hand-made placements of the gameplay scene per screen shape (content/ui/aspect-ratios.json):
// which UI elements move for which shape, and the camera's framing for each. Every shape of the
// calculator's table is authored for every object and for the camera (checked at load).
class AspectRatioSettings : public Engine::Asset {
public:
    // What one shape changes of an element as its UI document lays it out; what is not given
    // stays as laid out.
    struct Placement {
        std::optional<Engine::Vector3> position;
        std::optional<Engine::Vector2> sizeDelta;
        std::optional<Engine::Vector2> anchoredPosition;
        std::optional<Engine::Vector2> anchoredMin;
        std::optional<Engine::Vector2> anchoredMax;
        std::optional<Engine::Vector3> scale;
        // Euler degrees.
        std::optional<Engine::Vector3> rotation;
    };

    // An element of a UI document: the document's id and the element's path of names from the
    // document's canvas ("MenuView/MenuTitle").
    struct Object {
        std::string document;
        std::string path;
        // Where the record is in its file, for messages after load.
        std::string pointer;
        std::unordered_map<AspectRatioType, Placement> aspectRatioDataCollection;
    };

    std::vector<Object> objects;
    // The camera's framing per shape: the vertical field of view in degrees of the game's
    // perspective camera (an orthographic camera would take it as its orthographic size).
    std::unordered_map<AspectRatioType, float> ortographicSizeCollection;
};
