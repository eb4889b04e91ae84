/*
 * Applies a Visibility to a canvas group and checks that alpha, interactable and blocksRaycasts
 * end up together in the shown or the hidden state, while a value outside the enum leaves all
 * three alone. Each table row runs on a fresh group, so no row can inherit state from the one
 * before it. A null group has to raise the engine's null-reference exception.
 */
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

namespace {

struct GroupState {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
};

struct SetStatusCase {
    const char* description;
    GroupState before;
    Visibility visibility;
    GroupState after;
};

TEST(CanvasGroupExtension, SetStatusWritesTheEndStateOrNothing) {
    // The out-of-range rows start from mixed states that match neither end state, so a stray write
    // of the visible or the hidden state would show in at least one field.
    const SetStatusCase cases[] = {
        {"visible on a half-faded panel", {0.4f, false, false}, Visibility::Visible, {1.0f, true, true}},
        {"hidden on a shown panel", {1.0f, true, true}, Visibility::Hidden, {0.0f, false, false}},
        {"hidden on a half-faded, mixed panel",
         {0.4f, true, false},
         Visibility::Hidden,
         {0.0f, false, false}},
        {"2 changes nothing", {0.4f, true, false}, static_cast<Visibility>(2), {0.4f, true, false}},
        {"-1 changes nothing", {0.4f, false, true}, static_cast<Visibility>(-1), {0.4f, false, true}},
    };
    for (const SetStatusCase& test : cases) {
        SCOPED_TRACE(test.description);
        Engine::CanvasGroup group;
        group.SetAlpha(test.before.alpha);
        group.SetInteractable(test.before.interactable);
        group.SetBlocksRaycasts(test.before.blocksRaycasts);

        CanvasGroupExtension::SetStatus(&group, test.visibility);

        // Exact: a screen that fades relies on the end state being 0 or 1, not nearly.
        EXPECT_EQ(group.alpha(), test.after.alpha);
        EXPECT_EQ(group.interactable(), test.after.interactable);
        EXPECT_EQ(group.blocksRaycasts(), test.after.blocksRaycasts);
    }
}

TEST(CanvasGroupExtension, MissingGroupThrowsNullReference) {
    EXPECT_THROW(CanvasGroupExtension::SetStatus(nullptr, Visibility::Hidden),
                 Engine::NullReferenceException);
}

}  // namespace
