#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviour/field_marks.hpp"
#include "behaviour/pending_failures.hpp"
#include "behaviour/window_commands.hpp"
#include "sheet/sheet_model.hpp"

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

// A position entered in the light store of field texts gives every text the
// sheet shows, or fails with the sheet's message: positions a reader could
// hand over, including those each step refuses, written here by hand so
// that no reader stands between them and the row's check.
TEST(EnterPosition, TheLightStoreConvertsAndRefusesAsTheSheetDoes) {
    using Fields = std::vector<std::pair<Control, std::string>>;
    const PastedPosition positions[] = {
        {Row::Dms, Fields{{C::DmsLatitudeDegrees, "45"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "15.5"},
                          {C::DmsLongitudeDegrees, "122"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLongitudeSeconds, "30.50"}}},
        {Row::Dms, Fields{{C::DmsLatitudeDegrees, "90"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "0"},
                          {C::DmsLongitudeDegrees, "122"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLongitudeSeconds, "30"}}},
        {Row::Dms, Fields{{C::DmsLatitudeDegrees, "45.5"}, {C::DmsLatitudeMinutes, "30"}, {C::DmsLatitudeSeconds, "0"},
                          {C::DmsLongitudeDegrees, "122"}, {C::DmsLongitudeMinutes, "15"}, {C::DmsLongitudeSeconds, "30"}}},
        {Row::Dms, Fields{{C::DmsLatitudeDegrees, "45"}, {C::DmsLongitudeDegrees, "122"}}},  // no minutes, no seconds
        {Row::Dmm, Fields{{C::DmmLatitudeDegrees, "89"}, {C::DmmLatitudeMinutes, "59.9999999"},
                          {C::DmmLongitudeDegrees, "179"}, {C::DmmLongitudeMinutes, "59.9999999"}}},
        {Row::Dmm, Fields{{C::DmmLatitudeDegrees, "45"}, {C::DmmLatitudeMinutes, "61"},
                          {C::DmmLongitudeDegrees, "122"}, {C::DmmLongitudeMinutes, "15"}}},
        {Row::Ddd, Fields{{C::DddLatitude, "45.50"}, {C::DddLongitude, "122.25"}}},  // turned west on leaving
        {Row::Ddd, Fields{{C::DddLatitude, "45.5"}, {C::DddLongitude, "122.1234567"}}},
        {Row::Ddd, Fields{{C::DddLatitude, "45.5"}, {C::DddLongitude, "+122.25"}}},
        {Row::Ddd, Fields{{C::DddLatitude, "45.5"}, {C::DddLongitude, "1e400"}}},
        {Row::Ddd, Fields{{C::DddLatitude, "91"}, {C::DddLongitude, "-122"}}},
    };
    for (const PastedPosition& position : positions) {
        SheetModel sheet;
        sheet.set_wants_place_line(false);
        std::string sheet_failure;
        try {
            enter_position(sheet, position);
        } catch (const NumberError& e) {
            sheet_failure = e.what();
        }
        FieldStore store;
        std::string store_failure;
        try {
            enter_position(store, position);
        } catch (const NumberError& e) {
            store_failure = e.what();
        }
        const std::string first = position.fields.front().second;
        ASSERT_EQ(store_failure, sheet_failure) << first;
        if (!sheet_failure.empty()) continue;
        for (const ControlInfo& c : kControls) {
            if (c.control == C::PlaceLine) continue;
            EXPECT_EQ(store.text(c.control), sheet.text(c.control)) << first << ": " << c.name;
        }
    }
}

}  // namespace
}  // namespace vemlor
