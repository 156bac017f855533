/*
 * Checks DurationToText: whole seconds become hours, minutes and seconds, two digits each, with
 * hours widening past 99; 3725 is 3600 + 120 + 5, so "01:02:05".
 */
#include "main/probe_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(DurationToText, WholeSecondsAsClock) {
  const std::pair<int, const char*> cases[] = {{0, "00:00:00"},
                                               {59, "00:00:59"},
                                               {65, "00:01:05"},
                                               {3725, "01:02:05"},
                                               {360000, "100:00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(quorbit::DurationToText(seconds), text);
}

}  // namespace
