#pragma once

class AudioManager;
class GameContent;

// Puts the audio channel manager into the scene being built: makes the mixer groups its settings
// name (each design-controlled channel's under a "SoundEffect" group, the music channel's under the
// master), exposes each volume under its channel's name, and creates the manager, which prepares
// every channel's sources at once.
class AudioSceneBuilder {
public:
    static AudioManager& Build(const GameContent& content);
};
