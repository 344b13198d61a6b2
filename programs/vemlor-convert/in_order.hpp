#pragma once

// Work done on several threads and handed on in the order it came in.
//
// The caller pushes pieces of work; worker threads do them, in any order, and
// each finished piece is handed on in the order of its push, as soon as it
// and every piece before it are done, by the thread that finished the first
// piece waiting (one delivery at a time, never two at once). At most `slots`
// pieces are held at once, so memory stays flat however many are pushed.
// The caller's thread works too: while every slot is taken, and at the end,
// it does the pieces no worker has taken yet rather than sleep, so that n
// threads keep n + 1 at work with no thread waking another for each piece.
// When no piece is left to take it waits, and is woken when half the slots
// are free again, so that it then fills several at a time. Each slot keeps
// its piece and its result from one use to the next, so that their buffers
// are reused rather than allocated anew. The work is told which thread does
// it, 0 for the caller's and 1 to n for the workers', so that each thread
// keeps its own scratch, passed to it rather than hidden in the work.
//
// With no worker threads, each piece is done and delivered on the caller's
// thread as it is pushed: the same work, in the same order, with no thread.
//
// A delivery or a piece of work that throws (out of memory, on any thread)
// stops everything: no further piece is delivered, next and finish throw
// the failure on the caller's thread. Destroyed before finish, it delivers
// nothing more. Where a worker thread cannot be started, the constructor
// stops those started and throws ThreadsNotStarted.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vemlor::convert {

// The system would not start another thread (a limit on processes or on
// memory): what it said.
struct ThreadsNotStarted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <typename Piece, typename Result>
class InOrder {
public:
    using Work = std::function<void(const Piece&, Result&, unsigned thread)>;
    using Deliver = std::function<void(const Piece&, Result&)>;

    InOrder(unsigned workers, std::size_t slots, Work work, Deliver deliver)
        : work_(std::move(work)), deliver_(std::move(deliver)), slots_(workers == 0 ? 1 : slots) {
        if (workers == 0) return;
        try {
            threads_.reserve(workers);
            for (unsigned n = 1; n <= workers; ++n) threads_.emplace_back([this, n] { work_loop(n); });
        } catch (const std::system_error& failure) {
            stop();
            throw ThreadsNotStarted(failure.code().message());
        } catch (const std::bad_alloc&) {
            stop();
            throw ThreadsNotStarted("out of memory");
        }
    }

    InOrder(const InOrder&) = delete;
    InOrder& operator=(const InOrder&) = delete;

    ~InOrder() { stop(); }

    // The piece of the next free slot, to be filled and then pushed. While
    // every slot is taken, works on the pieces pushed, or waits.
    Piece& next() {
        if (threads_.empty()) return slots_.front().piece;
        std::unique_lock lock(mutex_);
        while (!failure_ && pushed_ - delivered_ >= slots_.size()) {
            if (!work_on_one(lock, 0)) room_.wait(lock);
        }
        if (failure_) std::rethrow_exception(failure_);
        return slot(pushed_).piece;
    }

    // Hands the piece filled through next() to the workers.
    void push() {
        if (threads_.empty()) {
            Slot& only = slots_.front();
            work_(only.piece, only.result, 0);
            deliver_(only.piece, only.result);
            return;
        }
        {
            const std::scoped_lock lock(mutex_);
            ++pushed_;
        }
        work_waiting_.notify_one();
    }

    // Stops without delivering what is left, and waits for the threads: for
    // a run that ends in an error of its own.
    void stop() {
        {
            const std::scoped_lock lock(mutex_);
            stopped_ = true;
        }
        work_waiting_.notify_all();
        room_.notify_all();
        join();
    }

    // Waits until every piece pushed has been delivered; throws a delivery's failure.
    void finish() {
        if (threads_.empty()) return;
        close();
        std::unique_lock lock(mutex_);
        while (!failure_ && delivered_ < pushed_) {
            if (!work_on_one(lock, 0)) room_.wait(lock);
        }
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    struct Slot {
        Piece piece;
        Result result;
        bool done = false;
    };

    Slot& slot(std::size_t sequence) { return slots_[sequence % slots_.size()]; }

    void join() {
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

    void close() {
        {
            const std::scoped_lock lock(mutex_);
            closing_ = true;
        }
        work_waiting_.notify_all();
    }

    void work_loop(unsigned thread) {
        std::unique_lock lock(mutex_);
        while (true) {
            work_waiting_.wait(lock, [&] { return failure_ || stopped_ || taken_ < pushed_ || closing_; });
            if (failure_ || stopped_ || (closing_ && taken_ == pushed_)) return;
            work_on_one(lock, thread);
        }
    }

    // Takes the first piece pushed that no thread has taken, does it and
    // delivers what is then done in order: whether there was one. Called locked.
    bool work_on_one(std::unique_lock<std::mutex>& lock, unsigned thread) {
        if (failure_ || stopped_ || taken_ == pushed_) return false;
        Slot& mine = slot(taken_++);
        lock.unlock();
        try {
            work_(mine.piece, mine.result, thread);
        } catch (...) {
            lock.lock();
            fail(std::current_exception());
            return true;
        }
        lock.lock();
        mine.done = true;
        deliver_done(lock);
        return true;
    }

    // Delivers, in order, the pieces done from the first one waiting on,
    // unless another worker is delivering: that one finds these done too, as
    // it looks again under the lock after each delivery. Called locked.
    void deliver_done(std::unique_lock<std::mutex>& lock) {
        if (delivering_) return;
        delivering_ = true;
        while (!failure_ && !stopped_ && delivered_ < pushed_ && slot(delivered_).done) {
            Slot& next_done = slot(delivered_);
            lock.unlock();
            try {
                deliver_(next_done.piece, next_done.result);
            } catch (...) {
                lock.lock();
                delivering_ = false;
                fail(std::current_exception());
                return;
            }
            lock.lock();
            next_done.done = false;
            ++delivered_;
            if (pushed_ - delivered_ <= slots_.size() / 2) room_.notify_all();
        }
        delivering_ = false;
    }

    // Records the first failure and wakes every thread to stop. Called locked.
    void fail(std::exception_ptr failure) {
        if (!failure_) failure_ = std::move(failure);
        room_.notify_all();
        work_waiting_.notify_all();
    }

    Work work_;
    Deliver deliver_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;

    std::mutex mutex_;
    std::condition_variable work_waiting_;  // a piece was pushed, or the end came
    std::condition_variable room_;          // half the slots are free, or all was delivered, or it failed
    std::size_t pushed_ = 0;
    std::size_t taken_ = 0;
    std::size_t delivered_ = 0;
    bool closing_ = false;
    bool stopped_ = false;
    bool delivering_ = false;  // a worker is handing pieces on
    std::exception_ptr failure_;
};

}  // namespace vemlor::convert
