#pragma once

class GameContent;

// Adds the bird, the camera rig and the tap effect to the scene being built. The gameplay-scene
// manager must already exist (the tap effect reads the game state when it wakes), and so must
// the course objects' pools: the bird's components take their references on the first frame.
class PlayerSceneBuilder {
public:
    // ContentError when the content lacks the scene settings (exactly one PlayerSceneSettings)
    // or a character's trail template has no authored look.
    static void Build(const GameContent& content);
};
