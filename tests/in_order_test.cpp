// Work on several threads, handed on in the order it came in.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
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
void uneven_work(const Piece& piece, Result& result, unsigned /*thread*/) {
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

// Each thread's scratch is its own only where one number is one thread:
// the caller's 0, each worker's its own.
TEST(InOrder, TellsTheWorkWhichThreadDoesIt) {
    for (unsigned workers : {0U, 1U, 3U}) {
        std::mutex lock;
        std::map<unsigned, std::set<std::thread::id>> threads_of;
        {
            InOrder<Piece, Result> in_order(
                workers, 8,
                [&](const Piece& piece, Result& result, unsigned thread) {
                    uneven_work(piece, result, thread);
                    const std::scoped_lock guard(lock);
                    threads_of[thread].insert(std::this_thread::get_id());
                },
                [](const Piece&, Result&) {});
            for (int n = 0; n < 400; ++n) {
                in_order.next().number = n;
                in_order.push();
            }
            in_order.finish();
        }
        std::set<std::thread::id> seen;
        for (const auto& [thread, ids] : threads_of) {
            EXPECT_LE(thread, workers);
            EXPECT_EQ(ids.size(), 1U) << "thread number " << thread << " given to several threads";
            EXPECT_TRUE(seen.insert(*ids.begin()).second) << "one thread given two numbers";
            if (thread == 0) {
                EXPECT_EQ(*ids.begin(), std::this_thread::get_id());
            }
        }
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
            [&](const Piece&, Result&, unsigned) {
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

// An allocator that runs out of memory on every thread but the one named:
// work that allocates through it fails as work does when memory runs out.
std::thread::id g_thread_with_memory;

template <typename T>
struct FailingAllocator {
    using value_type = T;
    FailingAllocator() = default;
    template <typename U>
    explicit FailingAllocator(const FailingAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (std::this_thread::get_id() != g_thread_with_memory) throw std::bad_alloc();
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) { std::allocator<T>().deallocate(p, n); }
    friend bool operator==(const FailingAllocator&, const FailingAllocator&) { return true; }
};

// Out of memory on a worker thread ends the run on the caller's thread, as
// any failure does, rather than the program; what was delivered is in order.
TEST(InOrder, OutOfMemoryOnAWorkerReachesTheCaller) {
    g_thread_with_memory = std::this_thread::get_id();
    for (unsigned workers : {1U, 3U}) {
        std::vector<int> delivered;
        std::atomic<bool> a_worker_worked{false};
        InOrder<Piece, Result> in_order(
            workers, 4,
            [&](const Piece& piece, Result& result, unsigned) {
                // The caller waits for a worker to take a piece, so that one does.
                if (std::this_thread::get_id() != g_thread_with_memory) a_worker_worked = true;
                while (!a_worker_worked.load()) std::this_thread::yield();
                std::vector<char, FailingAllocator<char>> text(64, 'x');  // fails off the caller's thread
                result.text = std::to_string(piece.number) + std::string(text.begin(), text.begin() + 1);
            },
            [&](const Piece& piece, Result&) { delivered.push_back(piece.number); });
        const auto push_all = [&] {
            for (int n = 0; n < 1000; ++n) {
                in_order.next().number = n;
                in_order.push();
            }
            in_order.finish();
        };
        EXPECT_THROW(push_all(), std::bad_alloc) << workers << " workers";
        EXPECT_LT(delivered.size(), 1000U);
        for (std::size_t n = 0; n < delivered.size(); ++n) EXPECT_EQ(delivered[n], static_cast<int>(n));
    }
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
