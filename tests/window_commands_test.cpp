#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/field_marks.hpp"
#include "behaviour/pending_failures.hpp"
#include "behaviour/window_commands.hpp"

namespace vemlor {
namespace {

using C = Control;
using Step = PendingFailures::Step;

// Failures are told once nothing is held, all in one message, each once; the
// field mended is the one the first refusal names.
TEST(PendingFailures, TellsEachFailureOnceWhenNothingIsHeld) {
    PendingFailures failures;
    EXPECT_EQ(failures.look(false, false), Step::Nothing);

    failures.add(FieldRefusal(C::DmsLatitudeMinutes, {1, 3}, "minutes refused"));
    failures.add(std::string("minutes refused"));
    failures.add(FieldRefusal(C::DddLatitude, {0, 1}, "latitude refused"));
    EXPECT_EQ(failures.look(true, false), Step::Wait);  // the click's button is still down
    EXPECT_EQ(failures.look(false, false), Step::Tell);

    const Notice notice = failures.take();
    EXPECT_EQ(notice.message, "minutes refused\n\nlatitude refused");
    ASSERT_TRUE(notice.mend.has_value());
    EXPECT_EQ(notice.mend->field, C::DmsLatitudeMinutes);
    EXPECT_EQ(notice.mend->part.from, 1U);
    EXPECT_EQ(notice.mend->part.to, 3U);
    EXPECT_FALSE(failures.pending());
    EXPECT_EQ(failures.look(false, false), Step::Nothing);
}

// A key whose release never arrived holds the message back a while, not for
// good; a held button holds it back for as long as it is held.
TEST(PendingFailures, AKeyHoldsTheMessageBackOnlyForAWhile) {
    PendingFailures failures;
    failures.add(std::string("refused"));
    int waits = 0;
    while (failures.look(false, true) == Step::Wait && waits < 1000) ++waits;
    EXPECT_GT(waits * PendingFailures::kRetryMs, 500);
    EXPECT_LE(waits * PendingFailures::kRetryMs, 2000);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(failures.look(true, true), Step::Wait);
    (void)failures.take();

    // The next failure is held back by a key again.
    failures.add(std::string("refused again"));
    EXPECT_EQ(failures.look(false, true), Step::Wait);
}

// What a window does for "Paste position", as a user would: each field of
// the row typed, then the row's convert button pressed.
class RecordingUser final : public WindowUser {
public:
    std::vector<std::string> actions;
    void type_into(Control field, std::string_view text) override {
        actions.push_back("type " + std::string(name_of(field)) + " " + std::string(text));
    }
    void press(Control button) override { actions.push_back("press " + std::string(name_of(button))); }
};

TEST(WindowCommands, PastePositionTypesTheRowThenPressesItsButton) {
    RecordingUser user;
    EXPECT_FALSE(paste_position(user, "45.5, -122.25").has_value());
    EXPECT_EQ(user.actions, (std::vector<std::string>{"type Text11 45.5", "type Text12 -122.25", "press Command3"}));

    RecordingUser refused;
    const std::optional<std::string> refusal = paste_position(refused, "12:00 nowhere");
    EXPECT_TRUE(refusal.has_value());
    EXPECT_TRUE(refused.actions.empty());

    // Ctrl+V: a whole position goes to its row; a single number is the field's to paste.
    RecordingUser pasted;
    EXPECT_TRUE(paste_into_field(pasted, "45.5, -122.25"));
    EXPECT_EQ(pasted.actions.back(), "press Command3");
    RecordingUser number;
    EXPECT_FALSE(paste_into_field(number, "45.5"));
    EXPECT_TRUE(number.actions.empty());
}

}  // namespace
}  // namespace vemlor
