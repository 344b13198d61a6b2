#pragma once

#include <cstdio>
#include <cstdlib>

namespace vemlor::fuzz {

// A broken rule: said on standard error, then an abort that libFuzzer keeps
// the input for.
[[noreturn]] inline void fail(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

}  // namespace vemlor::fuzz
