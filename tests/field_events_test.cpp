#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/event_routing.hpp"
#include "sheet_fixture.hpp"
#include "window/headless_host.hpp"

namespace vemlor {
namespace {

using C = Control;

struct HostFixture : ::testing::Test {
    std::vector<std::string> failures;
    HeadlessHost host{[this](const NumberError& e) { failures.emplace_back(e.what()); }};

    const std::string& text(Control field) const { return host.sheet().text(field); }
    bool enabled(Control button) const { return host.sheet().enabled(button); }
};

TEST(EventRouting, NamesEachHandlerAfterItsControlAndEvent) {
    const char* event_names[] = {"Click", "Change", "LostFocus"};
    for (const EventRoute& route : kEventRoutes) {
        EXPECT_EQ(route.handler_name, std::string(name_of(route.control)) + "_" +
                                          event_names[static_cast<int>(route.event)]);
        EXPECT_EQ(handler_for(route.control, route.event), route.handler);
    }
    for (Control quiet : {C::Text2, C::Text3, C::Text5, C::Text6, C::Text8, C::Text10, C::Text13}) {
        EXPECT_EQ(handler_for(quiet, Event::Change), nullptr) << name_of(quiet);
    }
    EXPECT_EQ(handler_for(C::Text13, Event::LostFocus), nullptr);
    EXPECT_EQ(handler_for(C::Label8, Event::Click), nullptr);
}

TEST_F(HostFixture, StartsEmptyWithTheFocusInTheFirstField) {
    for (std::size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(text(field_at(i)), "");
    EXPECT_FALSE(enabled(C::Command1));
    EXPECT_FALSE(enabled(C::Command2));
    EXPECT_FALSE(enabled(C::Command3));
    EXPECT_TRUE(enabled(C::Command4));
    EXPECT_FALSE(host.sheet().route_code_visible());
    EXPECT_FALSE(host.sheet().route_label_visible());
    EXPECT_EQ(host.focus(), C::Text1);
}

TEST_F(HostFixture, EachConvertButtonFollowsItsTwoDegreeFields) {
    for (Control minutes : {C::Text2, C::Text3, C::Text5, C::Text6, C::Text8, C::Text10}) host.type(minutes, "5");
    EXPECT_FALSE(enabled(C::Command1) || enabled(C::Command2) || enabled(C::Command3));

    const struct {
        Control button, first, second;
    } rows[] = {{C::Command1, C::Text1, C::Text4}, {C::Command2, C::Text7, C::Text9}, {C::Command3, C::Text11, C::Text12}};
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
        {C::Text2, "5", "05"},          {C::Text4, "7", "07"},         {C::Text4, "122", "122"},
        {C::Text1, "45.7", "46"},       {C::Text3, "7.5", "07.5"},     {C::Text8, "30", "30.0"},
        {C::Text6, "7.1234567", "07.123457"},                          {C::Text11, "45", "45.0"},
        {C::Text11, "7", "07.0"},       {C::Text11, "45.5", "45.5"},   {C::Text12, "122.5", "-122.5"},
        {C::Text12, "-122.5", "-122.5"}, {C::Text12, "0", "00.0"},     {C::Text12, "12abc", "-12.0"},
        {C::Text12, "abc", "abc"},      {C::Text12, "", ""},           {C::Text5, "abc", "abc"},
        {C::Text10, " 12.5 ", "12.5"},  {C::Text9, "-0.4", "00"},      {C::Text7, "", ""},
    };
    for (const auto& c : cases) {
        host.type(c.field, c.typed);
        host.tab();
        EXPECT_EQ(text(c.field), c.left) << name_of(c.field) << " holding \"" << c.typed << '"';
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(HostFixture, TabbingThroughAnEmptyWindowChangesNothing) {
    std::vector<Control> visited;
    for (int i = 0; i < 14; ++i) {
        host.tab();
        visited.push_back(host.focus());
    }
    const std::vector<Control> expected{C::Text2, C::Text3, C::Text4, C::Text5, C::Text6, C::Text7, C::Text8,
                                        C::Text9, C::Text10, C::Text11, C::Text12, C::Command4, C::Text1, C::Text2};
    EXPECT_EQ(visited, expected);
    for (std::size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(text(field_at(i)), "");
    EXPECT_FALSE(enabled(C::Command1) || enabled(C::Command2) || enabled(C::Command3));
    host.backtab();
    host.backtab();
    EXPECT_EQ(host.focus(), C::Command4);
}

TEST_F(HostFixture, TabOrderFollowsTheButtonsAndTheRouteLine) {
    host.type(C::Text1, "45");
    host.type(C::Text4, "122");
    host.click(C::Command1);
    host.type(C::Text12, "-122.0");
    host.tab();
    EXPECT_EQ(host.focus(), C::Command1);
    host.tab();
    host.tab();
    host.tab();
    EXPECT_EQ(host.focus(), C::Command4);
    host.tab();
    EXPECT_EQ(host.focus(), C::Text13);
    host.tab();
    EXPECT_EQ(host.focus(), C::Text1);
    host.backtab();
    EXPECT_EQ(host.focus(), C::Text13);

    host.click(C::Command4);
    EXPECT_EQ(host.focus(), C::Command4);
    host.tab();
    EXPECT_EQ(host.focus(), C::Text1);
}

TEST_F(HostFixture, TheFieldLeftIsRewrittenBeforeTheButtonRuns) {
    host.type(C::Text1, "45");
    host.type(C::Text4, "122");
    host.type(C::Text2, "5");
    host.click(C::Command1);
    EXPECT_EQ(text(C::Text2), "05");
    EXPECT_EQ(text(C::Text8), "05.0");
    EXPECT_EQ(host.focus(), C::Command1);

    host.type(C::Text11, "45.5");
    host.type(C::Text12, "122.25");
    host.click(C::Command3);
    EXPECT_EQ(text(C::Text12), "-122.25");
    EXPECT_EQ(text(C::Text4), "122");
    EXPECT_EQ(text(C::Text10), "15.0");
    EXPECT_EQ(text(C::Text13), "N45 30 W122 15");
}

TEST_F(HostFixture, ADisabledButtonIgnoresTheClick) {
    host.type(C::Text1, "45");
    host.type(C::Text2, "5");
    EXPECT_FALSE(host.click(C::Command1));
    EXPECT_EQ(host.focus(), C::Text2);
    EXPECT_EQ(text(C::Text2), "5");  // no leave ran
    EXPECT_EQ(text(C::Text7), "");
}

TEST_F(HostFixture, ClearingEmptiesEverythingAndHidesTheRouteLine) {
    host.type(C::Text7, "45");
    host.type(C::Text8, "30.5");
    host.type(C::Text9, "122");
    host.click(C::Command2);
    ASSERT_TRUE(host.sheet().route_code_visible());
    host.type(C::Text12, "100");
    host.click(C::Command4);
    for (std::size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(text(field_at(i)), "");
    EXPECT_FALSE(enabled(C::Command1) || enabled(C::Command2) || enabled(C::Command3));
    EXPECT_FALSE(host.sheet().route_code_visible());
    EXPECT_FALSE(host.sheet().route_label_visible());
    host.click(C::Command4);
    EXPECT_EQ(host.focus(), C::Command4);
    EXPECT_FALSE(host.type(C::Text13, "x"));  // hidden: cannot take the focus
}

TEST_F(HostFixture, AFailureIsReportedAndTheWindowGoesOn) {
    host.type(C::Text7, "45");
    host.type(C::Text8, "40000");
    host.type(C::Text9, "122");
    host.click(C::Command2);
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("Overflow"), std::string::npos);
    EXPECT_NE(failures[0].find("Text8"), std::string::npos);
    EXPECT_EQ(text(C::Text11), "711.666667");
    EXPECT_FALSE(host.sheet().route_code_visible());

    host.type(C::Text8, "30.5");
    host.click(C::Command2);
    EXPECT_EQ(failures.size(), 1U);
    EXPECT_EQ(text(C::Text13), "N45 30 W122 00");
}

TEST_F(HostFixture, TheRouteCodeFieldCanBeEditedAndNothingReacts) {
    host.type(C::Text1, "45");
    host.type(C::Text4, "122");
    host.click(C::Command1);
    host.type(C::Text13, "my own 5");
    host.tab();
    EXPECT_EQ(text(C::Text13), "my own 5");
    EXPECT_EQ(host.focus(), C::Text1);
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
        for (std::size_t i = 0; i + 1 < kFieldCount; ++i) host.type(field_at(i), text);
        for (Control button : {C::Command1, C::Command2, C::Command3}) host.click(button);
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            host.type(field_at(i), host.sheet().text(field_at(i)));
            host.tab();
        }
        host.click(C::Command4);
        EXPECT_EQ(host.sheet().text(C::Text1), "") << text.substr(0, 3);
        const bool beyond_a_double = text == million || text == "-" + million;
        EXPECT_EQ(failures > 0, beyond_a_double) << text.substr(0, 3);
    }
}

}  // namespace
}  // namespace vemlor
