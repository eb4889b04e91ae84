#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/render/Sprite.hpp"

class EnvironmentMaterialScriptable;
class LevelScriptable;
class ParallaxWorldScriptable;

// Eight levels (a Story world; Endless worlds may hold fewer) with their look and price.
class WorldScriptable : public Engine::Asset {
public:
    std::map<Engine::SystemLanguage, std::string> worldNameCollection;
    Engine::Sprite* uiElementBackground = nullptr;
    int coinsToPay = 0;
    // Level coins the player must already own before buying; 0 means no such condition.
    int collectiblesToOwn = 0;
    float collectiblePercentAdVideoThreesold = 0.0f;
    float coinPercentAdVideoThreesold = 0.0f;
    EnvironmentMaterialScriptable* environmentMaterialScriptable = nullptr;
    ParallaxWorldScriptable* environmentParallaxScriptable = nullptr;
    std::vector<LevelScriptable*> levelCollection;

    // Expert worlds are known by name: "Expert" in the English name, or "Expert FR" in the French.
    bool IsExpert() const {
        const auto contains = [this](Engine::SystemLanguage language, std::string_view part) {
            const auto name = worldNameCollection.find(language);
            return name != worldNameCollection.end() && name->second.find(part) != std::string::npos;
        };
        return contains(Engine::SystemLanguage::English, "Expert") ||
               contains(Engine::SystemLanguage::French, "Expert FR");
    }
};
