/*
 * Runs a table of Back and Cancel steps through the quit question, each case on a fresh object and
 * with times passed in as plain seconds, so nothing has to wait. The limit itself is already too
 * late: after a Back at 10, one at 10 + Ask - 0.01 quits, while one at 10 + Ask asks anew.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/screens/QuitConfirmation.hpp"

namespace {

TEST(QuitConfirmation, ASecondBackWithinTheTimeQuitsAndLaterOneAsksAgain) {
    constexpr float Ask = QuitConfirmation::AskSeconds;
    struct Step {
        enum { Back, Cancel } what;
        float at;
        bool quits;  // for a Back
    };
    const struct {
        std::string name;
        std::vector<Step> steps;
        // The moment at which the question is looked at once all steps are done; it must not lie
        // before the last step.
        float askingAt;
        bool askingThen;
    } cases[] = {
        {"one Back asks", {{Step::Back, 10.0f, false}}, 10.0f + Ask * 0.5f, true},
        {"the question lapses", {{Step::Back, 10.0f, false}}, 10.0f + Ask, false},
        {"a second Back in time quits",
         {{Step::Back, 10.0f, false}, {Step::Back, 10.0f + Ask - 0.01f, true}},
         13.5f,
         false},
        {"a second Back too late asks again",
         {{Step::Back, 10.0f, false}, {Step::Back, 10.0f + Ask, false}, {Step::Back, 11.0f + Ask, true}},
         11.0f + Ask,
         false},
        {"after a quit the next Back only asks",
         {{Step::Back, 1.0f, false}, {Step::Back, 2.0f, true}, {Step::Back, 2.5f, false}},
         2.5f,
         true},
        {"playing on cancels the question",
         {{Step::Back, 10.0f, false}, {Step::Cancel, 11.0f, false}, {Step::Back, 11.5f, false}},
         11.5f,
         true},
        {"nothing asked", {}, 0.0f, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        QuitConfirmation confirmation;
        for (const Step& step : test.steps) {
            // Cancel takes no time and returns nothing to compare, so its at and quits are
            // ignored.
            if (step.what == Step::Cancel) {
                confirmation.Cancel();
            } else {
                EXPECT_EQ(confirmation.Back(step.at), step.quits) << "Back at " << step.at;
            }
        }
        EXPECT_EQ(confirmation.asking(test.askingAt), test.askingThen);
    }
}

}  // namespace
