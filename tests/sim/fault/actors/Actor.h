#pragma once
#include <functional>
#include <string>
#include <vector>

namespace gi::testing::fault {

// One thing an actor may do now, and how often against the others.
struct Act {
    unsigned weight;
    std::string what;
    std::function<void()> run;
};

// Someone acting on the program from outside: the person, the host, the room. Each offers what
// it may do in the world as it is now; the driver picks one by weight with the seed's chance.
class Actor {
public:
    virtual ~Actor() = default;
    // How the trace names its steps ("person:", "host:", "room:").
    virtual const char* Kind() const = 0;
    virtual std::vector<Act> Acts() = 0;
};

}  // namespace gi::testing::fault
