#pragma once
#include <cstdio>
#include <cstdlib>

namespace gi::fuzz {

// A property every input must keep. A broken one aborts, which libFuzzer reports as a crash and
// keeps the input that broke it.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace gi::fuzz
