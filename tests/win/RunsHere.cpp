// The smallest Windows program of a build: scripts/test.sh starts it under Wine to learn whether
// this machine runs the build's programs at all before it runs the build's suite.
#include <cstdio>

int main() {
    std::printf("a %u-bit Windows program runs here\n", static_cast<unsigned>(sizeof(void*) * 8));
    return 0;
}
