/*
 * Checks how a TextureCache keeps and drops pictures by counting warnings, not by looking at
 * textures. Each test asks the cache for four sprites whose files are absent, so a higher count
 * means a file was tried again and an unchanged one means the entry was still there. The first
 * test passes the set of referenced sprites in directly; the second loads two scenes, unloads one,
 * asks for a release of unused assets and lets the cache work out the references itself.
 */
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "engine/assets/Resources.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteReferences.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

using namespace Engine;

// Pictures whose files do not exist: the cache keeps an empty entry for each (it does not try a
// missing file twice), so entries come and go without a GL context, and each reading is a warning.
struct MissingPictures {
    MissingPictures() {
        for (std::size_t i = 0; i < 4; ++i) {
            sprites[i].file = "missing-" + std::to_string(i) + ".png";
        }
    }
    // Counts by level without reading the text, so an unrelated warning caught by the log would
    // shift the exact numbers expected below.
    std::size_t Readings() const { return log.Count(LogLevel::Warning); }

    TestSupport::TemporaryFolder folder{"texture-cache"};
    Sprite sprites[4];
    LogCapture log;
};

TEST(TextureCache, ReleaseDropsOnlyTheUnreferencedPictures) {
    MissingPictures pictures;
    TextureCache cache(pictures.folder.path());
    for (const Sprite& sprite : pictures.sprites) {
        EXPECT_EQ(cache.Find(sprite), nullptr);
    }
    ASSERT_EQ(pictures.Readings(), 4u);
    cache.Find(pictures.sprites[0]);
    EXPECT_EQ(pictures.Readings(), 4u) << "kept, not read again";

    // Sprites 1 and 3 are named as still in use, so the entries of 0 and 2 go: 2 released, 4 - 2 =
    // 2 left.
    EXPECT_EQ(cache.ReleaseUnreferenced({&pictures.sprites[1], &pictures.sprites[3]}), 2u);
    EXPECT_EQ(cache.size(), 2u);
    // The kept picture is asked for first, while the count should still be 4; the released one
    // then adds exactly one.
    cache.Find(pictures.sprites[1]);
    EXPECT_EQ(pictures.Readings(), 4u) << "a referenced picture stays";
    cache.Find(pictures.sprites[0]);
    EXPECT_EQ(pictures.Readings(), 5u) << "a released picture is read again when next drawn";
}

TEST(TextureCache, FollowsTheReleasesOfUnusedAssetsWithWhatTheLoadedScenesName) {
    MissingPictures pictures;
    Runtime runtime;
    Material stone;
    stone.texture = &pictures.sprites[2];
    UiSprite look;
    look.texture = &pictures.sprites[1];
    // Named by an inactive sprite renderer, a UI image's button look on a persistent object and a
    // mesh renderer's material: all kept. The other scene's sprite renderer goes with its scene.
    SceneManager::AddToBuildSettings(0, "Kept", [&](Scene&) {
        // This builder holds pictures, look and stone by reference and puts their addresses into
        // components, so all three must be alive when references are collected.
        GameObject& hidden = GameObject::Create("Hidden");
        hidden.AddComponent<SpriteRenderer>().sprite = &pictures.sprites[0];
        hidden.SetActive(false);
        GameObject& persistent = GameObject::Create("Persistent");
        persistent.AddComponent<RectTransform>();
        persistent.AddComponent<UiImage>().overrideSprite = &look;
        SceneManager::DontDestroyOnLoad(persistent);
        GameObject::Create("Pillar").AddComponent<MeshRenderer>().SetSharedMaterial(&stone);
    });
    SceneManager::AddToBuildSettings(1, "Old", [&](Scene&) {
        GameObject::Create("Old Sprite").AddComponent<SpriteRenderer>().sprite = &pictures.sprites[3];
    });
    SceneManager::LoadScene(0);
    SceneManager::LoadScene(1, LoadSceneMode::Additive);
    runtime.Step();
    ASSERT_EQ(SceneManager::sceneCount(), 2u);

    TextureCache cache(pictures.folder.path());
    for (const Sprite& sprite : pictures.sprites) {
        cache.Find(sprite);
    }
    cache.KeepUpWithReleases();
    EXPECT_EQ(cache.size(), 4u) << "no release asked yet";

    // The scene has to be gone before the release is asked for, or its renderer would still name
    // sprite 3.
    const auto unloading = SceneManager::UnloadSceneAsync(*SceneManager::GetSceneByName("Old"));
    runtime.Step();
    ASSERT_TRUE(unloading->isDone());
    const auto releasing = Resources::UnloadUnusedAssets();
    runtime.Step();
    ASSERT_TRUE(releasing->isDone());
    EXPECT_EQ(SpriteReferences::InLoadedScenes(),
              (std::unordered_set<const Sprite*>{&pictures.sprites[0], &pictures.sprites[1],
                                                 &pictures.sprites[2]}));
    cache.KeepUpWithReleases();
    EXPECT_EQ(cache.size(), 3u) << "the unloaded scene's picture goes";
    // Starting again from zero, the single warning below can only come from looking up sprite 3
    // after its entry was dropped.
    pictures.log.Clear();
    cache.Find(pictures.sprites[3]);
    EXPECT_EQ(pictures.Readings(), 1u);
}

}  // namespace
