#pragma once

// Scratch objects kept for each thread, so that a hot path reuses their
// memory from one call to the next.
//
// Not `thread_local T`: with MinGW-w64 the storage of a thread_local object
// may be freed before its destructor runs as the thread ends, which corrupts
// the heap of a program that ends threads (vemlor-convert --jobs). Here the
// thread keeps only a pointer, which needs nothing at its end, and every
// object belongs to one list that the program frees as it ends. An object
// lives as long as the program: threads are few and live as long.

#include <memory>
#include <mutex>
#include <vector>

namespace vemlor {

// The calling thread's T for one use, named by a type of its own
// (`per_thread<std::string, struct KeptText>()`), so that two uses of the
// same type never share an object.
template <typename T, typename Use>
[[nodiscard]] T& per_thread() {
    static thread_local T* mine = nullptr;
    if (mine == nullptr) {
        static std::mutex lock;
        static std::vector<std::unique_ptr<T>> owned;
        auto object = std::make_unique<T>();
        mine = object.get();
        const std::lock_guard guard(lock);
        owned.push_back(std::move(object));
    }
    return *mine;
}

}  // namespace vemlor
