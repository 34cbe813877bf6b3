#pragma once
// The start-up of the platform's libraries, before any step of the program's own, and their
// shut-down in the reverse order when the program ends.

namespace platform {

class Startup {
public:
    // programName: argv[0]; no other argument of the command line is read.
    explicit Startup(const char* programName);
    ~Startup();
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;
};

}  // namespace platform
