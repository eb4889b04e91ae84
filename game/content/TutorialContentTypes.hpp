#pragma once

namespace Engine {
class AssetDatabase;
}
class GameContent;

// Teaches the database the first level's hints ("TutorialSettings"). Each hint is checked as it is
// read: landing counts of 0 or more, a fade-out after its fade-in, fade times of 0 or more, a pillar
// the course holds when the hint shows (the bird's own or the next one), pictures of a positive
// size and texts of a positive font size.
void RegisterTutorialContentTypes(Engine::AssetDatabase& database);

// What can only be checked once every asset is read: there is exactly one TutorialSettings, every
// picture is a whole picture file (world sprites draw their file whole, so a piece of an atlas
// would show the atlas), and every text key is in the text table for every language the game
// speaks. A ContentError names the file and the field.
void CheckTutorialHints(const GameContent& content);
