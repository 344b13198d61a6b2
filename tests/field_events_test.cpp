#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <set>
#include <string_view>
#include <utility>

#include "behaviour/event_routing.hpp"
#include "behaviour/pending_failures.hpp"
#include "behaviour/window_commands.hpp"
#include "host_contract.hpp"
#include "sheet_fixture.hpp"
#include "headless/headless_host.hpp"

namespace vemlor {
namespace {

using C = Control;

constexpr std::string_view kFieldNames[] = {"Text1", "Text2", "Text3", "Text4",  "Text5",  "Text6",
                                            "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};

struct HostFixture : ::testing::Test {
    std::vector<std::string> failures;
    HeadlessHost host{[this](const NumberError& e) { failures.emplace_back(e.what()); }};

    const std::string& text(Control field) const { return host.sheet().text(field); }
    bool enabled(Control button) const { return host.sheet().enabled(button); }
};

TEST(EventRouting, RoutesExactlyTheTwentyTwoEvents) {
    using E = Event;
    std::set<std::pair<std::string_view, Event>> expected{
        {"Command1", E::Click}, {"Command2", E::Click}, {"Command3", E::Click}, {"Command4", E::Click},
        {"Text1", E::Change},   {"Text4", E::Change},   {"Text7", E::Change},   {"Text9", E::Change},
        {"Text11", E::Change},  {"Text12", E::Change},
    };
    for (int n = 1; n <= 12; ++n) expected.emplace(kFieldNames[n - 1], E::LostFocus);
    std::set<std::pair<std::string_view, Event>> routed;
    for (const ControlInfo& c : kControls) {
        for (Event e : {E::Click, E::Change, E::LostFocus}) {
            if (is_routed(c.control, e)) routed.emplace(c.name, e);
        }
    }
    EXPECT_EQ(routed, expected);
}

// The host contract, on the headless host. It has no clipboard, keys or
// mouse of its own: the driver keeps them, and tells the failures the host
// reports when the pending failures say, as a window does.
class HeadlessDriver final : public testing::HostDriver {
public:
    void type(Control field, std::string_view text) override { host_.type(field, text); }
    void click(Control button) override { host_.click(button); }
    void tab() override { host_.tab(); }
    void backtab() override { host_.backtab(); }
    void enter() override { host_.enter(); }
    Control focus() const override { return host_.focus(); }
    std::string text(Control field) const override { return host_.sheet().text(field); }
    bool enabled(Control button) const override { return host_.sheet().enabled(button); }
    bool visible(Control control) const override { return host_.sheet().visible(control); }
    std::vector<std::string> take_failures() override {
        std::vector<std::string> told;
        if (pending_.look(mouse_held_, enter_held_) == PendingFailures::Step::Tell) told.push_back(pending_.take().message);
        return told;
    }

    void set_clipboard(std::string_view text) override { clipboard_ = text; }
    std::string clipboard() override { return clipboard_; }
    void paste_position() override {
        if (const auto refusal = host_.paste(clipboard_)) pending_.add(*refusal);
    }
    void paste_into(Control field) override { host_.paste_into(field, clipboard_); }
    bool offered(Copy command) override {
        const CopyOffers offers = copy_offers(host_.sheet());
        return command == Copy::RouteCode ? offers.route_code : offers.all_notations;
    }
    void copy(Copy command) override {
        if (command == Copy::RouteCode) {
            if (const auto code = host_.copy_route_code()) clipboard_ = *code;
            return;
        }
        const std::vector<std::string> lines = host_.copy_all();
        if (lines.empty()) return;
        clipboard_.clear();
        for (const std::string& line : lines) clipboard_ += line + "\n";
    }
    void hold_enter() override {
        enter_held_ = true;
        host_.enter();
    }
    void let_go_of_enter() override { enter_held_ = false; }
    void hold_mouse(Control) override { mouse_held_ = true; }
    void let_go_of_mouse(Control) override { mouse_held_ = false; }

private:
    PendingFailures pending_;
    std::string clipboard_;
    bool enter_held_ = false;
    bool mouse_held_ = false;
    HeadlessHost host_{[this](const NumberError& e) { pending_.add(e); }};
};

class HeadlessHostContract : public ::testing::TestWithParam<testing::ContractCheck> {};

TEST_P(HeadlessHostContract, Holds) {
    HeadlessDriver host;
    const testing::Problems problems = GetParam().check(host);
    EXPECT_TRUE(problems.none()) << problems.text();
}

INSTANTIATE_TEST_SUITE_P(, HeadlessHostContract, ::testing::ValuesIn(testing::kContractChecks),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HostFixture, StartsEmptyWithTheFocusInTheFirstField) {
    for (Control field : kFields) EXPECT_EQ(text(field), "");
    EXPECT_FALSE(enabled(C::ConvertFromDms));
    EXPECT_FALSE(enabled(C::ConvertFromDmm));
    EXPECT_FALSE(enabled(C::ConvertFromDdd));
    EXPECT_TRUE(enabled(C::ClearAll));
    EXPECT_FALSE(host.sheet().visible(Control::RouteCode));
    EXPECT_FALSE(host.sheet().visible(Control::RouteCaption));
    EXPECT_EQ(host.focus(), C::DmsLatitudeDegrees);
}

TEST_F(HostFixture, EachConvertButtonFollowsItsTwoDegreeFields) {
    for (Control minutes : {C::DmsLatitudeMinutes, C::DmsLatitudeSeconds, C::DmsLongitudeMinutes, C::DmsLongitudeSeconds, C::DmmLatitudeMinutes, C::DmmLongitudeMinutes}) host.type(minutes, "5");
    EXPECT_FALSE(enabled(C::ConvertFromDms) || enabled(C::ConvertFromDmm) || enabled(C::ConvertFromDdd));

    const struct {
        Control button, first, second;
    } rows[] = {{C::ConvertFromDms, C::DmsLatitudeDegrees, C::DmsLongitudeDegrees}, {C::ConvertFromDmm, C::DmmLatitudeDegrees, C::DmmLongitudeDegrees}, {C::ConvertFromDdd, C::DddLatitude, C::DddLongitude}};
    for (const auto& row : rows) {
        host.type(row.first, "4");
        EXPECT_FALSE(enabled(row.button)) << name_of(row.button);
        host.type(row.second, " ");  // a blank counts as text
        EXPECT_TRUE(enabled(row.button)) << name_of(row.button);
        host.type(row.second, "");
        EXPECT_FALSE(enabled(row.button)) << name_of(row.button);
        host.type(row.second, "x");
        EXPECT_TRUE(enabled(row.button)) << name_of(row.button);
        host.type(row.first, "");
        EXPECT_FALSE(enabled(row.button)) << name_of(row.button);
    }
}

TEST_F(HostFixture, LeavingAFieldRewritesItInItsPattern) {
    const struct {
        Control field;
        const char* typed;
        const char* left;
    } cases[] = {
        {C::DmsLatitudeMinutes, "5", "05"},          {C::DmsLongitudeDegrees, "7", "07"},         {C::DmsLongitudeDegrees, "122", "122"},
        {C::DmsLatitudeSeconds, "7.5", "07.5"},     {C::DmmLatitudeMinutes, "30", "30.0"},       {C::DddLatitude, "45", "45.0"},
        {C::DmsLatitudeDegrees, "45.0", "45"},      {C::DmmLatitudeMinutes, "30.5000", "30.5"},
        {C::DddLatitude, "7", "07.0"},       {C::DddLatitude, "45.5", "45.5"},   {C::DddLongitude, "122.5", "-122.5"},
        {C::DddLongitude, "-122.5", "-122.5"}, {C::DddLongitude, "0", "00.0"},     {C::DddLongitude, "12abc", "12abc"},
        {C::DddLongitude, "abc", "abc"},      {C::DddLongitude, "", ""},           {C::DmsLongitudeMinutes, "abc", "abc"},
        {C::DmmLongitudeMinutes, " 12.5 ", "12.5"},  {C::DmmLatitudeDegrees, "", ""},
        // Not read as they look, so not turned west: the conversion refuses them as typed.
        {C::DddLongitude, "1e400", "1e400"},
        // Leaving never changes the number: what the pattern would round
        // stays as typed, a fraction where numbers are whole is marked, and
        // a plus sign, which says east, is kept for the refusal to name.
        {C::DmsLatitudeDegrees, "45.7", "45.7"},     {C::DmmLongitudeDegrees, "-0.4", "-0.4"},   {C::DmsLatitudeMinutes, "30.75", "30.75"},
        {C::DmsLongitudeSeconds, "7.1234567", "7.1234567"},                          {C::DmsLatitudeSeconds, "59.9999999", "59.9999999"},
        {C::DddLongitude, "122.1234567", "-122.1234567"},                            {C::DddLongitude, "+122.25", "+122.25"},
    };
    for (const auto& c : cases) {
        host.type(c.field, c.typed);
        host.tab();
        EXPECT_EQ(text(c.field), c.left) << name_of(c.field) << " holding \"" << c.typed << '"';
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(HostFixture, ClearingEmptiesEverythingAndHidesTheRouteLine) {
    host.type(C::DmmLatitudeDegrees, "45");
    host.type(C::DmmLatitudeMinutes, "30.5");
    host.type(C::DmmLongitudeDegrees, "122");
    host.click(C::ConvertFromDmm);
    ASSERT_TRUE(host.sheet().visible(Control::RouteCode));
    host.type(C::DddLongitude, "100");
    host.click(C::ClearAll);
    for (Control field : kFields) EXPECT_EQ(text(field), "");
    EXPECT_FALSE(enabled(C::ConvertFromDms) || enabled(C::ConvertFromDmm) || enabled(C::ConvertFromDdd));
    EXPECT_FALSE(host.sheet().visible(Control::RouteCode));
    EXPECT_FALSE(host.sheet().visible(Control::RouteCaption));
    host.click(C::ClearAll);
    EXPECT_EQ(host.focus(), C::ClearAll);
    EXPECT_FALSE(host.type(C::RouteCode, "x"));  // hidden: cannot take the focus
}

TEST_F(HostFixture, TheRouteCodeFieldIsReadOnly) {
    host.type(C::DmsLatitudeDegrees, "45");
    host.type(C::DmsLongitudeDegrees, "122");
    host.click(C::ConvertFromDms);
    EXPECT_FALSE(host.type(C::RouteCode, "my own 5"));
    EXPECT_EQ(text(C::RouteCode), "N45 00 W122 00");
    EXPECT_EQ(host.copy_route_code(), "N45 00 W122 00");
}

// An edit anywhere in the three rows withdraws the answer on show: nothing
// of the earlier position can be copied as if it were the new one.
TEST_F(HostFixture, AnEditWithdrawsTheAnswer) {
    for (Control edited : {C::DmsLatitudeDegrees, C::DmmLongitudeMinutes, C::DddLongitude}) {
        ASSERT_FALSE(host.paste("45.5, -122.25")) << name_of(edited);
        ASSERT_TRUE(host.copy_route_code());
        host.type(edited, "47");
        EXPECT_EQ(text(C::RouteCode), "") << name_of(edited);
        EXPECT_FALSE(host.sheet().visible(C::RouteCode) || host.sheet().visible(C::RouteCaption));
        EXPECT_EQ(text(C::PlaceLine), "") << name_of(edited);
        EXPECT_FALSE(host.sheet().visible(C::PlaceLine)) << name_of(edited);
        EXPECT_FALSE(host.copy_route_code());
        EXPECT_TRUE(host.copy_all().empty());
        for (Control field : kFields) {
            const Row row = info(field).row;
            if (row == Row::None) continue;
            EXPECT_EQ(host.sheet().earlier(field), row != info(edited).row) << name_of(edited) << ": " << name_of(field);
        }
        host.enter();  // converts the edited row: every row is current again
        EXPECT_FALSE(text(C::RouteCode).empty()) << name_of(edited);
        for (Control field : kFields) EXPECT_FALSE(host.sheet().earlier(field)) << name_of(field);
        host.click(C::ClearAll);
    }
}

}  // namespace
}  // namespace vemlor

namespace vemlor {
namespace {

// A paste of a million characters into every field, then every command and a
// leave of every field: each ends, and any failure is a number rule's.
TEST(LargeInput, AMillionDigitsInEveryFieldAreHandled) {
    const std::string million(1'000'000, '7');
    const std::string texts[] = {million, "-" + million, "0." + million, "0." + std::string(1'000'000, '0') + "1",
                                 std::string(1'000'000, '.')};
    for (const std::string& text : texts) {
        int failures = 0;
        HeadlessHost host([&](const NumberError&) { ++failures; });
        for (Control field : kFields) {
            if (field != C::RouteCode) host.type(field, text);
        }
        for (Control button : {C::ConvertFromDms, C::ConvertFromDmm, C::ConvertFromDdd}) host.click(button);
        for (Control field : kFields) {
            host.type(field, host.sheet().text(field));
            host.tab();
        }
        host.click(C::ClearAll);
        EXPECT_EQ(host.sheet().text(C::DmsLatitudeDegrees), "") << text.substr(0, 3);
        // Beyond a double, negative, a fraction where numbers are whole, or
        // no digit at all: each text is refused somewhere.
        EXPECT_GT(failures, 0) << text.substr(0, 3);
    }
}

}  // namespace
}  // namespace vemlor
