/*
 * Fills a CourseTemplateSettings from an asset reader and refuses shapes the course could not use.
 * RegisterLevelContentTypes hands the database the reading function, which goes through the
 * pillar, the obstacle parts, the coin, the death zone and the menu pillar in turn. Each section
 * is read through its own nested reader, so a failure is raised on the section that holds the bad
 * key. Nothing is kept between reads: the results go straight into the settings object passed in.
 */
#include "game/content/LevelContentTypes.hpp"

#include <set>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ObjectTemplate.hpp"
#include "engine/render/Mesh.hpp"
#include "game/model/CourseTemplateSettings.hpp"

using Engine::AssetReader;

namespace {

// One bad component is enough, so a size of (1, 0, 1) fails. The reader must be the one that holds
// the key, as the failure is raised on it.
void RequirePositive(const AssetReader& reader, std::string_view key, Engine::Vector3 value) {
    if (value.x <= 0.0f || value.y <= 0.0f || value.z <= 0.0f) {
        reader.Fail(key, "every component must be above 0");
    }
}

// Only the size is limited; the center may lie anywhere, negative coordinates included.
CourseTemplateSettings::Box ReadBox(const AssetReader& reader) {
    CourseTemplateSettings::Box box;
    box.center = reader.Vector3Value("center");
    box.size = reader.Vector3Value("size");
    RequirePositive(reader, "size", box.size);
    return box;
}

void ReadCourseTemplates(CourseTemplateSettings& settings, const AssetReader& reader) {
    settings.coursePlaneZ = reader.Float("coursePlaneZ");
    const AssetReader pillar = reader.Object("pillar");
    settings.pillar.mesh = pillar.Reference<Engine::Mesh>("mesh");
    settings.pillar.collider = ReadBox(pillar.Object("collider"));
    settings.pillar.landingZone = ReadBox(pillar.Object("landingZone"));
    for (const AssetReader& withoutZone : pillar.Array("templatesWithoutLandingZone")) {
        settings.pillar.templatesWithoutLandingZone.push_back(
            withoutZone.AsReference<Engine::ObjectTemplate>());
    }

    // Names seen so far in this asset. A repeat makes insert report false, so the failure lands on
    // the later part.
    std::set<std::string> partNames;
    bool anyKilling = false;
    for (const AssetReader& partReader : reader.Array("obstacleParts")) {
        CourseTemplateSettings::ObstaclePart part;
        part.name = partReader.String("name");
        if (!partNames.insert(part.name).second) {
            partReader.Fail("name", "a second obstacle part named '" + part.name + "'");
        }
        part.mesh = partReader.Reference<Engine::Mesh>("mesh");
        part.localPosition = partReader.Vector3Value("localPosition");
        part.localEulerAngles = partReader.Vector3Value("localEulerAngles");
        part.localScale = partReader.Vector3Value("localScale");
        RequirePositive(partReader, "localScale", part.localScale);
        part.killing = partReader.Bool("killing");
        // Only a killing part must carry a trigger; for the others the key is not read and
        // part.trigger stays as constructed.
        if (part.killing) {
            part.trigger = ReadBox(partReader.Object("trigger"));
            // The test is exact: a turn of (0, 0, 45) passes, while (0, 90, 0) fails.
            if (part.localEulerAngles.x != 0.0f || part.localEulerAngles.y != 0.0f) {
                partReader.Fail("localEulerAngles",
                                "a killing part turns about z only, so its trigger stays deep in z");
            }
            anyKilling = true;
        }
        // The part is moved from here, so nothing may read it below this line.
        settings.obstacleParts.push_back(std::move(part));
    }
    // Tested after the loop, so an empty obstacleParts list fails here as well.
    if (!anyKilling) {
        reader.Fail("obstacleParts", "an obstacle needs at least one killing part");
    }

    const AssetReader coin = reader.Object("coin");
    settings.coin.mesh = coin.Reference<Engine::Mesh>("mesh");
    settings.coin.bodyEulerAngles = coin.Vector3Value("bodyEulerAngles");
    settings.coin.bodyScale = coin.Vector3Value("bodyScale");
    settings.coin.turnDegreesPerSecond = coin.NonNegativeFloat("turnDegreesPerSecond");
    settings.coin.turnLinger = coin.NonNegativeFloat("turnLinger");
    // The negated comparison refuses a NaN too; 0.49 passes and 0.5 does not.
    if (!(settings.coin.turnLinger < 0.5f)) {
        coin.Fail("turnLinger", "a linger of 0.5 or more stops the coin face-on or turns it backwards");
    }
    settings.coin.trigger = ReadBox(coin.Object("trigger"));
    settings.coin.glitter = Engine::ParticleSystemSettings::Read(coin.Object("glitter"));

    const AssetReader deathZone = reader.Object("deathZone");
    settings.deathZone.mesh = deathZone.Reference<Engine::Mesh>("mesh");
    settings.deathZone.position = deathZone.Vector3Value("position");
    settings.deathZone.scale = deathZone.Vector3Value("scale");

    const AssetReader menuPillar = reader.Object("menuPillar");
    settings.menuPillar.mesh = menuPillar.Reference<Engine::Mesh>("mesh");
    settings.menuPillar.position = menuPillar.Vector3Value("position");
    settings.menuPillar.scale = menuPillar.Vector3Value("scale");
    RequirePositive(menuPillar, "scale", settings.menuPillar.scale);
    settings.menuPillar.collider = ReadBox(menuPillar.Object("collider"));
}

}  // namespace

void RegisterLevelContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<CourseTemplateSettings>("CourseTemplateSettings", ReadCourseTemplates);
}
