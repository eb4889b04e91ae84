/*
 * Turns asset records into typed game objects. Register gives the database a name and a fill
 * function for each type; a fill function receives the object and a reader over its record, and
 * copies the fields across by key. Links to other assets are kept as plain pointers obtained from
 * the reader, so nothing here owns another asset. A bad value ends the load through the reader's
 * Fail, and code after such a call counts on it not returning. Checks here stay within one record
 * and the files it names; wider rules belong to ContentChecker.
 */
#include "game/content/ContentTypes.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/audio/AudioContentTypes.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/FontAtlas.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/PictureFile.hpp"
#include "engine/render/Sprite.hpp"
#include "game/content/AspectRatioContentTypes.hpp"
#include "game/content/AudioManagerContentTypes.hpp"
#include "game/content/LevelContentTypes.hpp"
#include "game/content/PlayerContentTypes.hpp"
#include "game/content/ScreenContentTypes.hpp"
#include "game/content/TutorialContentTypes.hpp"
#include "game/content/UiContentTypes.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/ActiveObjectEffectScriptable.hpp"
#include "game/model/CameraSettings.hpp"
#include "game/model/ChallengeScriptable.hpp"
#include "game/model/CharacterScriptable.hpp"
#include "game/model/EnumNames.hpp"
#include "game/model/EnvironmentLoaderSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/ParallaxLoaderSettings.hpp"
#include "game/model/ParallaxUnitScriptable.hpp"
#include "game/model/ParallaxWorldScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/StartUpSettings.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/screens/TextKeys.hpp"

using Engine::AssetReader;

namespace {

// More units at one difficulty than any course holds; it also bounds the checker's walk over
// every course a level can build.
constexpr int maximumRangeLeap = 100;

// A member named by an object key (the key itself is the name, so errors point at the value).
template <class Names>
auto ParseMember(const AssetReader& at, const std::string& name, const Names& names) {
    // The lookup gives an empty optional for an unknown name. The dereference at the end has no
    // guard of its own, so it depends on Fail leaving this function.
    const auto member = EnumNames::FromName(name, names);
    if (!member) {
        at.Fail({}, "'" + name + "' is not a known name here");
    }
    return *member;
}

// Reads an object whose member names are languages and whose values are texts. Languages may be
// left out, as nothing here asks for a full set, and an empty object gives an empty map. If two
// names stood for the same language, the later text would replace the earlier one.
std::map<Engine::SystemLanguage, std::string> ReadTexts(const AssetReader& reader, std::string_view key) {
    std::map<Engine::SystemLanguage, std::string> texts;
    for (const auto& [name, value] : reader.Members(key)) {
        const auto language = Engine::SystemLanguageFromName(name);
        if (!language) {
            value.Fail({}, "'" + name + "' is not a language name (English, French, ...)");
        }
        texts[*language] = value.AsString();
    }
    return texts;
}

void ReadMaterial(Engine::Material& material, const AssetReader& reader) {
    material.color = reader.ColorValue("color");
    // Emission may be left out and is then black, which adds no light of its own.
    material.emission = reader.Has("emission") ? reader.ColorValue("emission") : Engine::Color::black();
    // The Has test comes first so that a record without isSky is an ordinary material and Bool is
    // not asked for an absent key.
    material.isSky = reader.Has("isSky") && reader.Bool("isSky");
    // The top colour is read for a sky alone; on any other material the field keeps its default,
    // even if the record gives the key.
    if (material.isSky) {
        material.skyTopColor = reader.ColorValue("skyTopColor");
    }
}

// Fills a sprite in one of two forms: a whole picture, given by the file alone, or a piece cut
// from it, which also needs a border and a pivot. The picture's size is taken from the file
// itself, since the piece is checked against it further down.
void ReadSprite(Engine::Sprite& sprite, const AssetReader& reader) {
    sprite.file = reader.ContentFile("file", "picture");
    // This test must come before the size is read: it turns a picture that cannot be drawn into a
    // content error with the file's name and the cause.
    if (const auto problem = Engine::PngProblem(reader.contentRoot() / sprite.file)) {
        reader.Fail("file",
                    "the picture '" + sprite.file.generic_string() + "' cannot be drawn: " + *problem);
    }
    // The size is dereferenced without a check because PngProblem has just accepted the same file.
    // Reading the size first would risk using an empty optional.
    const auto size = Engine::PngSize(reader.contentRoot() / sprite.file);
    sprite.pictureWidth = size->first;
    sprite.pictureHeight = size->second;
    // Without a rect the sprite is the whole picture: border and pivot are not read even if
    // present, and hasPiece keeps its default.
    if (!reader.Has("rect")) {
        return;
    }
    const AssetReader rect = reader.Object("rect");
    Engine::Sprite::Piece& piece = sprite.piece;
    piece.x = rect.NonNegativeFloat("x");
    piece.y = rect.NonNegativeFloat("y");
    piece.width = rect.PositiveFloat("width");
    piece.height = rect.PositiveFloat("height");
    // A piece may touch the right and bottom edges but not cross them. In a picture 256 wide, x
    // 200 with width 56 ends at 256 and passes, while width 57 ends at 257 and fails. Negative
    // corners have already been refused by the reads above.
    if (piece.x + piece.width > static_cast<float>(sprite.pictureWidth) ||
        piece.y + piece.height > static_cast<float>(sprite.pictureHeight)) {
        reader.Fail("rect", "the piece lies outside the " + std::to_string(sprite.pictureWidth) + " x " +
                                std::to_string(sprite.pictureHeight) + " picture");
    }
    const AssetReader border = reader.Object("border");
    piece.left = border.NonNegativeFloat("left");
    piece.right = border.NonNegativeFloat("right");
    piece.top = border.NonNegativeFloat("top");
    piece.bottom = border.NonNegativeFloat("bottom");
    // Opposite borders may meet but not overlap. On a piece 32 wide, borders of 16 and 16 pass and
    // leave no middle to stretch, while 16 and 17 add up to 33 and fail.
    if (piece.left + piece.right > piece.width || piece.top + piece.bottom > piece.height) {
        reader.Fail("border", "the nine-slice borders are wider or taller than the piece");
    }
    sprite.pivot = reader.Vector2Value("pivot");
    // Set last, when the rectangle, borders and pivot have all been read and checked, so the flag
    // stands for a complete piece.
    sprite.hasPiece = true;
}

void ReadFont(Engine::Font& font, const AssetReader& reader) {
    font.file = reader.ContentFile("file", "font");
    // The font is tried out while loading, so one that cannot be used is reported with its file
    // name here and not when a text is first drawn.
    if (const auto problem = Engine::FontAtlas::ProblemWith(reader.contentRoot() / font.file)) {
        reader.Fail("file", "the font '" + font.file.generic_string() + "' cannot be used: " + *problem);
    }
}

void ReadMesh(Engine::Mesh& mesh, const AssetReader& reader) {
    mesh.shape = reader.Enum("shape", EnumNames::MeshShapes);
}

void ReadTemplate(Engine::ObjectTemplate& objectTemplate, const AssetReader& reader) {
    // The kind is kept as the text in the record and is not compared with a list of known kinds
    // here.
    objectTemplate.kind = reader.String("kind");
}

TweenData ReadTweenData(const AssetReader& reader) {
    TweenData data;
    data.value = reader.Vector3Value("value");
    const std::string easeName = reader.String("ease");
    // Ease names are parsed by the engine and not through an EnumNames table as loopType is, so
    // the error for an unknown name has to be raised by hand. ReadCameraSettings does the same for
    // followEase.
    const auto ease = Engine::ParseEase(easeName);
    if (!ease) {
        reader.Fail("ease", "'" + easeName + "' is not an ease name (Linear, OutQuad, InOutSine, ...)");
    }
    data.ease = *ease;
    data.loopType = reader.Enum("loopType", EnumNames::LoopTypes);
    return data;
}

// Fills an effect from its timing values and two tweens, one for movement and one for rotation,
// which share a single duration.
void ReadEffect(ActiveObjectEffectScriptable& effect, const AssetReader& reader) {
    effect.inLoop = reader.Bool("inLoop");
    effect.delayTime = reader.Bool("delayTime");
    effect.delayTimeValue = reader.Float("delayTimeValue");
    const AssetReader tween = reader.Object("objectTweenData");
    effect.objectTweenData.duration = tween.Float("duration");
    effect.objectTweenData.moveEffect = tween.Bool("moveEffect");
    // Both tween blocks are read whatever moveEffect and rotationEffect say, so a block that is
    // switched off still needs a valid ease name and loop type.
    effect.objectTweenData.moveTweenData = ReadTweenData(tween.Object("moveTweenData"));
    effect.objectTweenData.rotationEffect = tween.Bool("rotationEffect");
    effect.objectTweenData.rotationTweenData = ReadTweenData(tween.Object("rotationTweenData"));
}

void ReadEnvironmentMaterials(EnvironmentMaterialScriptable& look, const AssetReader& reader) {
    look.skyboxMaterial = reader.Reference<Engine::Material>("skyboxMaterial");
    look.deathZoneMaterial = reader.Reference<Engine::Material>("deathZoneMaterial");
    look.parallaxMaterial = reader.Reference<Engine::Material>("parallaxMaterial");
    look.pillarStandardMaterial = reader.Reference<Engine::Material>("pillarStandardMaterial");
    look.pillarMovingOnMatchStartedMaterial =
        reader.Reference<Engine::Material>("pillarMovingOnMatchStartedMaterial");
    look.pillarMovingOnPillarReachedMaterial =
        reader.Reference<Engine::Material>("pillarMovingOnPillarReachedMaterial");
    look.obstacleMaterial = reader.Reference<Engine::Material>("obstacleMaterial");
    look.coinMaterial = reader.Reference<Engine::Material>("coinMaterial");
}

// Reads one obstacle or collectible, whose records have the same fields. Record is the type to
// build and sizeKey the key that fills its xzyDimension. Pillars do not fit, as they have an
// xzDimension and a second effect, so ReadLogicUnit reads them itself.
template <class Record>
Record ReadPlacedRecord(const AssetReader& reader, std::string_view sizeKey) {
    Record record;
    record.templateReference = reader.Reference<Engine::ObjectTemplate>("templateReference");
    record.xPosition = reader.Float("xPosition");
    record.yPosition = reader.Float("yPosition");
    record.xzyDimension = reader.Float(sizeKey);
    record.onMatchStartedEffect =
        reader.Reference<ActiveObjectEffectScriptable>("onMatchStartedEffect", true);
    return record;
}

// Appends the unit's pillars, obstacles and collectibles to three separate lists, each in the
// order of the record. Positions and sizes are taken as written, and an empty array leaves its
// list empty.
void ReadLogicUnit(LogicUnitScriptable& unit, const AssetReader& reader) {
    for (const AssetReader& element : reader.Array("pillarLevelSaveDataCollection")) {
        PillarLevelSaveData pillar;
        pillar.templateReference = element.Reference<Engine::ObjectTemplate>("templateReference");
        pillar.xPosition = element.Float("xPosition");
        pillar.yPosition = element.Float("yPosition");
        pillar.xzDimension = element.Float("xzDimension");
        // A pillar can carry two effects, one for the start of the match and one for the moment a
        // pillar is reached; obstacles and collectibles have the first alone.
        pillar.onMatchStartedEffect =
            element.Reference<ActiveObjectEffectScriptable>("onMatchStartedEffect", true);
        pillar.onPillarReachedEffect =
            element.Reference<ActiveObjectEffectScriptable>("onPillarReachedEffect", true);
        unit.pillarLevelSaveDataCollection.push_back(pillar);
    }
    for (const AssetReader& element : reader.Array("obstacleLevelSaveDataCollection")) {
        unit.obstacleLevelSaveDataCollection.push_back(
            ReadPlacedRecord<ObstacleLevelSaveData>(element, "xzyDimension"));
    }
    for (const AssetReader& element : reader.Array("collectibleLevelSaveDataCollection")) {
        unit.collectibleLevelSaveDataCollection.push_back(
            ReadPlacedRecord<CollectibleLevelSaveData>(element, "xzyDimension"));
    }
}

// Fills the level's physics values and then its difficulty groups. Each group holds a leap range
// and the logic units to choose from, and each of those units has its own list of excluded units.
void ReadLevel(LevelScriptable& level, const AssetReader& reader) {
    // The flag does not decide what is read: the physics numbers below are fetched even when
    // customPhysics is false, so a level record carries them either way.
    level.customPhysics = reader.Bool("customPhysics");
    level.gravity = reader.Float("gravity");
    level.frontForceModule = reader.Float("frontForceModule");
    level.maxFrontVelocityValue = reader.Float("maxFrontVelocityValue");
    level.upForceModule = reader.Float("upForceModule");
    level.maxUpVelocityValue = reader.Float("maxUpVelocityValue");
    level.maxDownVelocityValue = reader.Float("maxDownVelocityValue");
    for (const AssetReader& groupReader : reader.Array("logicUnitDifficultyGroupCollection")) {
        LogicUnitDifficultyGroup group;
        // The range is a bare array of two numbers. Its length has to be tested before the
        // elements are used, because range[0] and range[1] are not bounds-checked.
        const std::vector<AssetReader> range = groupReader.Array("rangeLeap");
        if (range.size() != 2) {
            groupReader.Fail("rangeLeap", "expected [minimum, maximum]");
        }
        group.rangeLeapMin = range[0].AsInt();
        group.rangeLeapMax = range[1].AsInt();
        // Equal ends are allowed, so [2, 2] means exactly two and [0, 0] passes as well. [3, 2]
        // fails because the ends are swapped, and [5, 101] because it passes the limit of 100. The
        // minimum needs no upper test of its own, since it cannot exceed the maximum.
        if (group.rangeLeapMin < 0 || group.rangeLeapMax < group.rangeLeapMin ||
            group.rangeLeapMax > maximumRangeLeap) {
            groupReader.Fail("rangeLeap", "expected [minimum, maximum] with 0 <= minimum <= maximum <= " +
                                              std::to_string(maximumRangeLeap));
        }
        for (const AssetReader& elementReader : groupReader.Array("logicUnitLevelElementCollection")) {
            LogicUnitLevelElement element;
            element.logicUnitScriptable = elementReader.Reference<LogicUnitScriptable>("logicUnitScriptable");
            // Exclusions are links to other logic units, not indexes into this group, so
            // reordering the group's elements does not change what they mean.
            for (const AssetReader& excluded : elementReader.Array("logicUnitExclusionCollection")) {
                element.logicUnitExclusionCollection.push_back(excluded.AsReference<LogicUnitScriptable>());
            }
            element.ChangeFoldoutName();
            group.logicUnitLevelElementCollection.push_back(std::move(element));
        }
        level.logicUnitDifficultyGroupCollection.push_back(std::move(group));
    }
}

// Fills one world with its names, its price and requirement, its looks and its levels. The Story
// and the Endless catalogues in ReadGameState both hold this type, so a change here affects both.
void ReadWorld(WorldScriptable& world, const AssetReader& reader) {
    world.worldNameCollection = ReadTexts(reader, "worldNameCollection");
    world.uiElementBackground = reader.Reference<Engine::Sprite>("uiElementBackground", true);
    // Zero is accepted for both the price and the requirement; negative values are refused with
    // the given message.
    world.coinsToPay = reader.IntAtLeast("coinsToPay", 0, "a price cannot be negative");
    world.collectiblesToOwn = reader.IntAtLeast("collectiblesToOwn", 0, "a requirement cannot be negative");
    world.collectiblePercentAdVideoThreesold = reader.Float("collectiblePercentAdVideoThreesold");
    world.coinPercentAdVideoThreesold = reader.Float("coinPercentAdVideoThreesold");
    world.environmentMaterialScriptable =
        reader.Reference<EnvironmentMaterialScriptable>("environmentMaterialScriptable");
    world.environmentParallaxScriptable =
        reader.Reference<ParallaxWorldScriptable>("environmentParallaxScriptable");
    // Levels keep the order of the record, so moving an entry in the array changes the index at
    // which that level is found.
    for (const AssetReader& level : reader.Array("levelCollection")) {
        world.levelCollection.push_back(level.AsReference<LevelScriptable>());
    }
}

// Maps each parallax layer named in the record to its sprite. An unknown layer name stops the
// load, but a layer that is left out simply has no entry in the map.
void ReadParallaxUnit(ParallaxUnitScriptable& unit, const AssetReader& reader) {
    for (const auto& [name, value] : reader.Members("spriteCollection")) {
        const ParallaxType layer = ParseMember(value, name, EnumNames::ParallaxTypes);
        unit.spriteCollection[layer] = value.AsReference<Engine::Sprite>();
    }
}

// Reads the placement and scale of each layer, then the parallax units the world may use, each
// with the units it excludes. The second part has the same form as the logic units of a level.
void ReadParallaxWorld(ParallaxWorldScriptable& world, const AssetReader& reader) {
    for (const auto& [name, value] : reader.Members("parallaxDataCollection")) {
        ParallaxData data;
        data.xScale = value.Float("xScale");
        data.yScale = value.Float("yScale");
        data.firstElementPosition = value.Vector3Value("firstElementPosition");
        data.tileValue = value.Vector2Value("tileValue");
        // The layer name is parsed after the fields of its value, so when both the name and a
        // field are wrong, the field is reported first.
        world.parallaxDataCollection[ParseMember(value, name, EnumNames::ParallaxTypes)] = data;
    }
    for (const AssetReader& elementReader : reader.Array("parallaxUnitLevelElementCollection")) {
        ParallaxUnitLevelElement element;
        element.parallaxUnitScriptable =
            elementReader.Reference<ParallaxUnitScriptable>("parallaxUnitScriptable");
        for (const AssetReader& excluded : elementReader.Array("parallaxUnitExclusionCollection")) {
            element.parallaxUnitExclusionCollection.push_back(excluded.AsReference<ParallaxUnitScriptable>());
        }
        element.ChangeFoldoutName();
        world.parallaxUnitLevelElementCollection.push_back(std::move(element));
    }
}

// Copies the bird's landing, force and sound settings. The force modes go through EnumNames, so a
// misspelt mode stops the load, while most numbers are taken as written.
void ReadPlayerSettings(PlayerGeneralSettings& settings, const AssetReader& reader) {
    settings.perfectLandingMinPercent = reader.Float("perfectLandingMinPercent");
    settings.landingInputDisableTime = reader.Float("landingInputDisableTime");
    // Unlike the other numbers here, the rest speed and the rest time must be above zero.
    settings.inputLostRestSpeed = reader.PositiveFloat("inputLostRestSpeed");
    settings.inputLostRestTime = reader.PositiveFloat("inputLostRestTime");
    settings.gravity = reader.Float("gravity");
    settings.upForceModule = reader.Float("upForceModule");
    settings.maxUpVelocityValue = reader.Float("maxUpVelocityValue");
    settings.maxDownVelocityValue = reader.Float("maxDownVelocityValue");
    settings.upForceMode = reader.Enum("upForceMode", EnumNames::ForceModes);
    settings.frontForceModule = reader.Float("frontForceModule");
    settings.maxFrontVelocityValue = reader.Float("maxFrontVelocityValue");
    settings.frontForceMode = reader.Enum("frontForceMode", EnumNames::ForceModes);
    settings.verticalTorqueModule = reader.Float("verticalTorqueModule");
    settings.maxAngularVelocityValue = reader.Float("maxAngularVelocityValue");
    settings.verticalTorqueMode = reader.Enum("verticalTorqueMode", EnumNames::ForceModes);
    // Sounds are kept as names, not as links to assets, so a wrong name is not noticed while this
    // record is read.
    settings.tapSound = reader.String("tapSound");
    settings.tapUiCharacterSound = reader.String("tapUiCharacterSound");
    settings.pillarReachedSound = reader.String("pillarReachedSound");
    settings.perfectLandingSound = reader.String("perfectLandingSound");
    settings.perfectLandingProSound = reader.String("perfectLandingProSound");
    settings.playerDeathSound = reader.String("playerDeathSound");
    settings.collectibleTakenSound = reader.String("collectibleTakenSound");
}

// Copies the camera's poses, follow distances, shake and death bounds. The vertical distance is
// read even when verticalDistanceEnabled is false, so switching it on needs no other edit to the
// record.
void ReadCameraSettings(CameraSettings& settings, const AssetReader& reader) {
    settings.startMatchPosition = reader.Vector3Value("startMatchPosition");
    settings.menuPosition = reader.Vector3Value("menuPosition");
    settings.startMatchRotation = reader.Vector3Value("startMatchRotation");
    settings.frontDistanceToKeep = reader.Float("frontDistanceToKeep");
    settings.verticalDistanceEnabled = reader.Bool("verticalDistanceEnabled");
    settings.verticalDistanceToKeep = reader.Float("verticalDistanceToKeep");
    settings.lerpDuration = reader.Float("lerpDuration");
    const std::string easeName = reader.String("followEase");
    const auto ease = Engine::ParseEase(easeName);
    if (!ease) {
        reader.Fail("followEase", "'" + easeName + "' is not an ease name");
    }
    settings.followEase = *ease;
    settings.shakeDuration = reader.Float("shakeDuration");
    settings.shakeStrength = reader.Float("shakeStrength");
    settings.shakeVibration = reader.Int("shakeVibration");
    settings.shakeRandomness = reader.Float("shakeRandomness");
    settings.deathRightBound = reader.Float("deathRightBound");
    settings.deathTopBound = reader.Float("deathTopBound");
    settings.deathBottomBound = reader.Float("deathBottomBound");
}

// Reads a list of colours over time. Keys stay in the order of the record and are not sorted by
// time, so the content has to list them as they are meant to be used.
Engine::Gradient ReadGradient(const AssetReader& reader, std::string_view key) {
    Engine::Gradient gradient;
    for (const AssetReader& keyReader : reader.Array(key)) {
        gradient.keys.push_back({keyReader.Float("time"), keyReader.ColorValue("color")});
    }
    // Refusing an empty list lets later code count on a first key.
    if (gradient.keys.empty()) {
        reader.Fail(key, "a gradient needs at least one key");
    }
    return gradient;
}

// Fills a character: its pictures, how it is obtained, the parts its body is built from, its trail
// and its landing particles.
void ReadCharacter(CharacterScriptable& character, const AssetReader& reader) {
    character.uiIcon = reader.Reference<Engine::Sprite>("uiIcon", true);
    character.buttonSprite = reader.Reference<Engine::Sprite>("buttonSprite", true);
    character.selectedButtonSprite = reader.Reference<Engine::Sprite>("selectedButtonSprite", true);
    character.acquisitionType = reader.Enum("acquisitionType", EnumNames::AcquisitionTypes);
    // One number serves as either a price or a requirement, with acquisitionType telling which it
    // is. Zero is valid and negative values are refused.
    character.valueToUnlock =
        reader.IntAtLeast("valueToUnlock", 0, "a price or a requirement cannot be negative");
    character.challengeToFace = reader.Reference<ChallengeScriptable>("challengeToFace", true);
    // Parts are stored under their part type, so a character has at most one part of each type. A
    // part that is left out has no entry, and nothing here demands a full body.
    for (const auto& [name, partReader] : reader.Members("characterPartCollection")) {
        CharacterPartData part;
        part.mesh = partReader.Reference<Engine::Mesh>("mesh");
        part.material = partReader.Reference<Engine::Material>("material");
        part.position = partReader.Vector3Value("position");
        part.rotation = partReader.Vector3Value("rotation");
        part.scale = partReader.Vector3Value("scale");
        character.characterPartCollection[ParseMember(partReader, name, EnumNames::PartTypes)] = part;
    }
    character.trailTemplate = reader.Reference<Engine::ObjectTemplate>("trailTemplate");
    // The landing looks form a list without names, so an entry is known by its place in the array
    // and the order in the record matters.
    for (const AssetReader& levelReader : reader.Array("particleOnLandingDataCollection")) {
        ParticleOnLandingData level;
        level.colorOverLifeTimeGradient = ReadGradient(levelReader, "colorOverLifeTimeGradient");
        level.sizeCurveMultiplier = levelReader.Float("sizeCurveMultiplier");
        character.particleOnLandingDataCollection.push_back(level);
    }
}

void ReadChallenge(ChallengeScriptable& challenge, const AssetReader& reader) {
    // This is the same name table that keys the challenge maps of ReadDefaultProgress and
    // ReadGameState, so the three records accept the same challenge names. A new challenge type
    // has to be in that table before content can use it.
    challenge.challengeType = reader.Enum("challengeType", EnumNames::AuthoredChallengeTypes);
    challenge.uiDescriptionCollection = ReadTexts(reader, "uiDescriptionCollection");
    challenge.valueToReach = reader.IntAtLeast("valueToReach", 0, "a requirement cannot be negative");
}

// Fills the spawn offsets, the first pillar's template and the obstacle settings, then builds the
// list of object pools, one for each template.
void ReadEnvironmentLoaderSettings(EnvironmentLoaderSettings& settings, const AssetReader& reader) {
    settings.spawnRelativeOffset = reader.Float("spawnRelativeOffset");
    settings.deSpawnRelativeOffset = reader.Float("deSpawnRelativeOffset");
    settings.pillarInitialTemplate = reader.Reference<Engine::ObjectTemplate>("pillarInitialTemplate");
    settings.obstacleSpecialMaterial = reader.Reference<Engine::Material>("obstacleSpecialMaterial");
    settings.obstacleCeiling = reader.Float("obstacleCeiling");
    for (const AssetReader& poolReader : reader.Array("poolerCollection")) {
        EnvironmentLoaderSettings::Pool pool;
        pool.objectTemplate = poolReader.Reference<Engine::ObjectTemplate>("template");
        pool.capacity = poolReader.Int("capacity");
        // Zero is refused as well as negative numbers, so a pool that is listed can supply at
        // least one object.
        if (pool.capacity <= 0) {
            poolReader.Fail("capacity", "a pool holds at least one object");
        }
        // FindPool looks through the pools added so far, so this test has to run before push_back;
        // afterwards the new pool would find itself. The first entry for a template finds nothing
        // and is added, and a second entry for that template finds the first and fails.
        if (settings.FindPool(pool.objectTemplate) != nullptr) {
            poolReader.Fail("template", "a second pool for '" + pool.objectTemplate->name() + "'");
        }
        settings.poolerCollection.push_back(pool);
    }
}

// Works like the environment pools, except that a pool is stored under its parallax layer and not
// in a list. Several layers may share one template, so there is no test for a repeated template
// here.
void ReadParallaxLoaderSettings(ParallaxLoaderSettings& settings, const AssetReader& reader) {
    settings.spawnRelativeOffset = reader.Float("spawnRelativeOffset");
    settings.deSpawnRelativeOffset = reader.Float("deSpawnRelativeOffset");
    for (const auto& [name, poolReader] : reader.Members("poolerCollection")) {
        ParallaxLoaderSettings::Pool pool;
        pool.tileTemplate = poolReader.Reference<Engine::ObjectTemplate>("template");
        pool.capacity = poolReader.Int("capacity");
        if (pool.capacity <= 0) {
            poolReader.Fail("capacity", "a pool holds at least one object");
        }
        settings.poolerCollection[ParseMember(poolReader, name, EnumNames::ParallaxTypes)] = pool;
    }
}

// Reads an array of links into a vector, keeping its order and any repeats. The vector holds plain
// pointers, so destroying or copying it leaves the assets alone. An empty array gives an empty
// vector.
template <class T>
std::vector<T*> ReadReferences(const AssetReader& reader, std::string_view key) {
    std::vector<T*> result;
    for (const AssetReader& element : reader.Array(key)) {
        result.push_back(element.AsReference<T>());
    }
    return result;
}

// Loads the text table in four steps: find the file, read it whole, parse it with RefreshDatabase,
// and check the result against the texts the game shows. The steps build on each other, because
// RefreshDatabase takes no argument and works from languageCSV, which must be filled first.
void ReadLanguageSettings(LanguageSettings& settings, const AssetReader& reader) {
    const std::filesystem::path file = reader.ContentFile("languageCSV", "text table");
    const std::string table = "the text table '" + file.generic_string() + "'";
    // Binary mode hands the bytes to the parser as they are, with no change of line endings by the
    // platform.
    std::ifstream in(reader.contentRoot() / file, std::ios::binary);
    if (!in) {
        reader.Fail("languageCSV", table + " cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    settings.languageCSV = text.str();
    // The parser's exceptions do not know which asset is being read, so they are caught and
    // reported again with the table's name and the field.
    try {
        settings.RefreshDatabase();
    } catch (const std::exception& failure) {
        reader.Fail("languageCSV", table + " is broken: " + failure.what());
    }
    // Tested before the database, so an empty file is called empty and is not said to lack text
    // after a header it does not have.
    if (settings.languageCSV.empty()) {
        reader.Fail("languageCSV", table + " is empty");
    }
    if (settings.textDatabase.empty()) {
        reader.Fail("languageCSV", table + " has no text after its header line");
    }
    // Checked here so that a screen's look-up cannot fail in play.
    for (const char* key : TextKeys::All) {
        // Each key the game shows is looked up in each supported language, so 3 keys in 2
        // languages would take 6 look-ups, and the first gap stops the load. A new entry in
        // TextKeys::All therefore needs a text in all of these languages. Further keys in the
        // table are not reported.
        for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
            if (!settings.textDatabase.ContainsKey(key, language)) {
                reader.Fail("languageCSV", table + " has no " + std::string(Engine::ToString(language)) +
                                               " text for the key '" + key + "', which the game shows");
            }
        }
    }
}

// Builds the progress a record describes: general counters, unlocked characters, worlds with their
// levels, challenges and feedback flags. Each of these parts is a shared object of its own that is
// filled first and attached to progress afterwards, so a failure halfway through a part does not
// leave it attached half filled.
void ReadDefaultProgress(SensibleDataOnServerSettings& progress, const AssetReader& reader) {
    progress.offline = reader.Bool("offline");
    const AssetReader generalReader = reader.Object("general");
    auto general = std::make_shared<SensibleDataGeneral>();
    general->currentVersion = generalReader.Int("currentVersion");
    general->matchesCompleted = generalReader.Int("matchesCompleted");
    general->revivesUsed = generalReader.Int("revivesUsed");
    general->pillarsReached = generalReader.Int("pillarsReached");
    general->perfectLandingsDone = generalReader.Int("perfectLandingsDone");
    general->bestEndlessScore = generalReader.Int("bestEndlessScore");
    general->totalLevelCoinsCollected = generalReader.Int("totalLevelCoinsCollected");
    general->expertLevelsReached = generalReader.Bool("expertLevelsReached");
    // Stored as a language name, like the keys in ReadTexts, and turned into the enum value here,
    // so an unknown name fails while loading.
    const std::string language = generalReader.String("systemLanguage");
    const auto parsedLanguage = Engine::SystemLanguageFromName(language);
    if (!parsedLanguage) {
        generalReader.Fail("systemLanguage", "'" + language + "' is not a language name");
    }
    general->systemLanguage = *parsedLanguage;
    general->currentCoins = generalReader.Int("currentCoins");
    // The current world, level and character are plain indexes. They are not compared with the
    // catalogues here, because this record has no link to them.
    general->currentWorld = generalReader.Int("currentWorld");
    general->currentGameType = generalReader.Enum("currentGameType", EnumNames::GameTypes);
    general->currentLevel = generalReader.Int("currentLevel");
    general->currentCharacter = generalReader.Int("currentCharacter");
    progress.general = general;

    auto characters = std::make_shared<CharacterFlagList>();
    // The flags carry no names, so a flag's place in the array is all that ties it to a character.
    // Inserting a character in the middle of the catalogue means inserting a flag at the same
    // place.
    for (const AssetReader& flag : reader.Array("characterCollection")) {
        characters->push_back(flag.AsBool());
    }
    progress.characterCollection = characters;

    auto worlds = std::make_shared<WorldRecordList>();
    for (const AssetReader& worldReader : reader.Array("worldCollection")) {
        auto world = std::make_shared<SensibleDataWorld>();
        world->SetBought(worldReader.Bool("bought"));
        auto levels = std::make_shared<LevelRecordList>();
        // Level records are bare integers that are likewise known by their position within the
        // world.
        for (const AssetReader& record : worldReader.Array("levelCollection")) {
            levels->push_back(record.AsInt());
        }
        world->SetLevelCollection(levels);
        // The index is the list's size before this world is added, so the first world gets 0 and
        // the second gets 1. Doing this after push_back would make each index one too high.
        world->worldIndex = static_cast<int>(worlds->size());
        worlds->push_back(world);
    }
    progress.worldCollection = worlds;

    auto challenges = std::make_shared<ChallengeStatusMap>();
    // Names that the record leaves out have no entry in the map, which is not the same as an entry
    // set to false. The feedback flags below work the same way.
    for (const auto& [name, value] : reader.Members("challengeCollection")) {
        (*challenges)[ParseMember(value, name, EnumNames::AuthoredChallengeTypes)] = value.AsBool();
    }
    progress.challengeCollection = challenges;

    auto feedback = std::make_shared<UserFeedbackMap>();
    for (const auto& [name, value] : reader.Members("userFeedbackCollection")) {
        (*feedback)[ParseMember(value, name, EnumNames::FeedbackTypes)] = value.AsBool();
    }
    progress.userFeedbackCollection = feedback;
}

void ReadStartUpSettings(StartUpSettings& settings, const AssetReader& reader) {
    settings.connectionCheckFrequency = reader.Float("connectionCheckFrequency");
    // Zero is refused too, since the value is a length of time in seconds: 0.5 passes, 0 and -1 do
    // not.
    if (settings.connectionCheckFrequency <= 0.0f) {
        reader.Fail("connectionCheckFrequency", "expected a number of seconds above 0");
    }
    settings.saveReadAttempts = reader.Int("saveReadAttempts");
    // The first read counts as an attempt, so 1 is the smallest useful value and 0 would mean not
    // reading at all.
    if (settings.saveReadAttempts < 1) {
        reader.Fail("saveReadAttempts", "at least one attempt is needed");
    }
}

// Gathers the game's catalogues into one object: texts, worlds, units, characters and challenges.
// The lists keep the order of the record, so positions in them can serve as indexes, and
// reordering one changes what a stored index points to.
void ReadGameState(SensibleDataOnClientSettings& state, const AssetReader& reader) {
    state.languageSettings = reader.Reference<LanguageSettings>("languageSettings");
    state.collectibleNotTakenSprite = reader.Reference<Engine::Sprite>("collectibleNotTakenSprite", true);
    state.collectibleTakenSprite = reader.Reference<Engine::Sprite>("collectibleTakenSprite", true);
    state.worldCollection = ReadReferences<WorldScriptable>(reader, "worldCollection");
    state.endlessWorldCollection = ReadReferences<WorldScriptable>(reader, "endlessWorldCollection");
    state.logicUnitCollection = ReadReferences<LogicUnitScriptable>(reader, "logicUnitCollection");
    state.parallaxWorldCollection =
        ReadReferences<ParallaxWorldScriptable>(reader, "parallaxWorldCollection");
    state.parallaxUnitCollection = ReadReferences<ParallaxUnitScriptable>(reader, "parallaxUnitCollection");
    state.characterCollection = ReadReferences<CharacterScriptable>(reader, "characterCollection");
    // The key comes from the member's name in this record, not from the challengeType inside the
    // challenge it links to, so the two have to be kept in step by whoever edits the content.
    for (const auto& [name, value] : reader.Members("challengeCollection")) {
        const ChallengeType type = ParseMember(value, name, EnumNames::AuthoredChallengeTypes);
        state.challengeCollection[type] = value.AsReference<ChallengeScriptable>();
    }
}

}  // namespace

// Pairs each type name with its C++ type and fill function. This has to run before the database
// reads records of these types. A new type needs a fill function above and a line here, and the
// template argument must match the type of the function's first parameter.
void ContentTypes::Register(Engine::AssetDatabase& database) {
    database.RegisterType<Engine::Material>("Material", ReadMaterial);
    database.RegisterType<Engine::Sprite>("Sprite", ReadSprite);
    database.RegisterType<Engine::Mesh>("Mesh", ReadMesh);
    database.RegisterType<Engine::Font>("Font", ReadFont);
    database.RegisterType<Engine::ObjectTemplate>("ObjectTemplate", ReadTemplate);
    database.RegisterType<ActiveObjectEffectScriptable>("ActiveObjectEffectScriptable", ReadEffect);
    database.RegisterType<EnvironmentMaterialScriptable>("EnvironmentMaterialScriptable",
                                                         ReadEnvironmentMaterials);
    database.RegisterType<LogicUnitScriptable>("LogicUnitScriptable", ReadLogicUnit);
    database.RegisterType<LevelScriptable>("LevelScriptable", ReadLevel);
    database.RegisterType<WorldScriptable>("WorldScriptable", ReadWorld);
    database.RegisterType<ParallaxUnitScriptable>("ParallaxUnitScriptable", ReadParallaxUnit);
    database.RegisterType<ParallaxWorldScriptable>("ParallaxWorldScriptable", ReadParallaxWorld);
    database.RegisterType<PlayerGeneralSettings>("PlayerGeneralSettings", ReadPlayerSettings);
    database.RegisterType<CameraSettings>("CameraSettings", ReadCameraSettings);
    database.RegisterType<CharacterScriptable>("CharacterScriptable", ReadCharacter);
    database.RegisterType<ChallengeScriptable>("ChallengeScriptable", ReadChallenge);
    database.RegisterType<EnvironmentLoaderSettings>("EnvironmentLoaderSettings",
                                                     ReadEnvironmentLoaderSettings);
    database.RegisterType<ParallaxLoaderSettings>("ParallaxLoaderSettings", ReadParallaxLoaderSettings);
    database.RegisterType<LanguageSettings>("LanguageSettings", ReadLanguageSettings);
    database.RegisterType<StartUpSettings>("StartUpSettings", ReadStartUpSettings);
    database.RegisterType<SensibleDataOnServerSettings>("SensibleDataOnServerSettings", ReadDefaultProgress);
    database.RegisterType<SensibleDataOnClientSettings>("SensibleDataOnClientSettings", ReadGameState);
    // The remaining types are registered by functions declared in headers of their own. They are
    // called here on the same database, so a single call to Register covers the game's types and
    // the engine's audio types together.
    RegisterPlayerContentTypes(database);
    RegisterScreenContentTypes(database);
    RegisterAudioManagerContentTypes(database);
    RegisterUiContentTypes(database);
    RegisterAspectRatioContentTypes(database);
    RegisterLevelContentTypes(database);
    RegisterTutorialContentTypes(database);
    Engine::AudioContentTypes::Register(database);
}
