#pragma once

#include <map>
#include <vector>

#include "engine/assets/Asset.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/render/Sprite.hpp"
#include "game/model/CharacterAcquisitionType.hpp"
#include "game/model/CharacterPartData.hpp"
#include "game/model/CharacterPartType.hpp"
#include "game/model/ParticleOnLandingData.hpp"

class ChallengeScriptable;

// A bird: its parts, its trail and its tap-effect colours, and how it is unlocked. Its index
// in the game state's character list is its identity.
class CharacterScriptable : public Engine::Asset {
public:
    Engine::Sprite* uiIcon = nullptr;
    Engine::Sprite* buttonSprite = nullptr;
    Engine::Sprite* selectedButtonSprite = nullptr;
    CharacterAcquisitionType acquisitionType = CharacterAcquisitionType::Free;
    // The coin price for ByCoin; 0 counts as free for the character offer.
    int valueToUnlock = 0;
    // The challenge that unlocks a ByChallenge character, or none.
    ChallengeScriptable* challengeToFace = nullptr;
    // A missing type means the character has no such part.
    std::map<CharacterPartType, CharacterPartData> characterPartCollection;
    Engine::ObjectTemplate* trailTemplate = nullptr;
    // Indexed by tap-effect level 0, 1, 2.
    std::vector<ParticleOnLandingData> particleOnLandingDataCollection;
};
