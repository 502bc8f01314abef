/*
 * Logs ten times as many lines as the event record may hold and checks that the oldest are dropped
 * while a listener still hears each one.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"

namespace {

TEST(EventRecord, ALongSessionKeepsOnlyTheLatestEventsWhileListenersHearEveryOne) {
    engine::Engine e;  // the game's own settings, not a test's
    const std::size_t kept = e.config().kept_events;
    std::size_t heard = 0;
    e.events().add_listener([&](const engine::Event&) { ++heard; });

    const std::size_t total = 10 * kept;
    for (std::size_t i = 0; i < total; ++i) e.log("line " + std::to_string(i));

    EXPECT_EQ(heard, total);
    ASSERT_EQ(e.events().events().size(), kept);
    EXPECT_EQ(e.events().events().front().text, "line " + std::to_string(total - kept));
    EXPECT_EQ(e.events().events().back().text, "line " + std::to_string(total - 1));
}

}  // namespace
