#pragma once

namespace Engine {
class AssetDatabase;
}
class GameContent;

// Teaches the database the UI documents of content/ui/ ("UiDocument").
void RegisterUiContentTypes(Engine::AssetDatabase& database);

// What can only be checked once every asset is read: each label's text key is in the text table
// for every language the game speaks, and each picture is a piece of an atlas. A ContentError
// names the document and the element's field.
void CheckUiDocuments(const GameContent& content);
