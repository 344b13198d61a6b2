// Work on several threads, handed on in the order it came in.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "in_order.hpp"

namespace {

using vemlor::convert::InOrder;

struct Piece {
    int number = 0;
};

struct Result {
    std::string text;
};

// Pieces of uneven cost, so that later ones often finish first.
void uneven_work(const Piece& piece, Result& result) {
    if (piece.number % 7 == 0) std::this_thread::yield();
    result.text = std::to_string(piece.number * 3);
}

TEST(InOrder, DeliversEveryPieceInTheOrderOfItsPushHoldingAtMostItsSlots) {
    for (unsigned workers : {0U, 1U, 2U, 4U}) {
        std::vector<std::string> delivered;
        std::atomic<int> pushed{0};
        std::atomic<int> most_held{0};
        constexpr std::size_t kSlots = 3;
        {
            InOrder<Piece, Result> in_order(workers, kSlots, &uneven_work, [&](const Piece& piece, Result& result) {
                const int held = pushed.load() - static_cast<int>(delivered.size());
                if (held > most_held.load()) most_held = held;
                EXPECT_EQ(result.text, std::to_string(piece.number * 3));
                delivered.push_back(result.text);
            });
            for (int n = 0; n < 5000; ++n) {
                in_order.next().number = n;
                ++pushed;
                in_order.push();
            }
            in_order.finish();
        }
        ASSERT_EQ(delivered.size(), 5000U) << workers << " workers";
        for (int n = 0; n < 5000; ++n) ASSERT_EQ(delivered[static_cast<std::size_t>(n)], std::to_string(n * 3));
        EXPECT_LE(most_held.load(), static_cast<int>(kSlots));
    }
}

// The caller's thread works while every slot is taken, rather than sleep: a
// worker held until the caller has done a piece cannot stop the run.
TEST(InOrder, TheCallerWorksWhileEverySlotIsTaken) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> done_by_caller{0};
    std::vector<int> delivered;
    {
        InOrder<Piece, Result> in_order(
            1, 2,
            [&](const Piece&, Result&) {
                if (std::this_thread::get_id() == caller) {
                    ++done_by_caller;
                } else {
                    while (done_by_caller.load() == 0) std::this_thread::yield();
                }
            },
            [&](const Piece& piece, Result&) { delivered.push_back(piece.number); });
        for (int n = 0; n < 100; ++n) {
            in_order.next().number = n;
            in_order.push();
        }
        in_order.finish();
    }
    EXPECT_GT(done_by_caller.load(), 0);
    ASSERT_EQ(delivered.size(), 100U);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(delivered[static_cast<std::size_t>(n)], n);
}

TEST(InOrder, AFailedDeliveryStopsTheRestAndReachesTheCaller) {
    std::vector<int> delivered;
    InOrder<Piece, Result> in_order(2, 4, &uneven_work, [&](const Piece& piece, Result&) {
        if (piece.number == 10) throw std::runtime_error("disk full");
        delivered.push_back(piece.number);
    });
    const auto push_all = [&] {
        for (int n = 0; n < 1000; ++n) {
            in_order.next().number = n;
            in_order.push();
        }
        in_order.finish();
    };
    EXPECT_THROW(push_all(), std::runtime_error);
    ASSERT_EQ(delivered.size(), 10U);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(delivered[static_cast<std::size_t>(n)], n);
}

TEST(InOrder, StopsWithPiecesStillInFlight) {
    std::atomic<int> delivered{0};
    InOrder<Piece, Result> in_order(2, 8, &uneven_work, [&](const Piece&, Result&) { ++delivered; });
    for (int n = 0; n < 8; ++n) {
        in_order.next().number = n;
        in_order.push();
    }
    in_order.stop();  // returns: every thread has ended
    EXPECT_LE(delivered.load(), 8);
}

}  // namespace
