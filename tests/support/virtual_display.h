#pragma once
// A virtual X server for the tests that only a real X server can show: Xvfb, which picks a free
// display number itself (-displayfd) and says which, so that tests running side by side never
// meet on one display.

#include <QString>
#include <sys/types.h>

namespace orvtest {

class VirtualDisplay {
public:
    // Starts Xvfb and waits until it accepts clients; Name() is then ":<number>". When it cannot
    // be started, Name() is empty and Error() says why.
    VirtualDisplay();
    // Ends the server.
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const QString& Name() const { return name_; }
    const QString& Error() const { return error_; }

private:
    pid_t server_ = -1;
    QString name_;
    QString error_;
};

}  // namespace orvtest
