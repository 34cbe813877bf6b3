#pragma once
// The start-up of the platform's libraries, before any step of the program's own, and their
// shut-down in the reverse order when the program ends.

namespace platform {

class Startup {
public:
    Startup(int& argc, char** argv);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;
};

}  // namespace platform
