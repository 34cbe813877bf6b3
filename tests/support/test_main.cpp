// The main of every test executable: the platform's libraries start as in the program, on Qt's
// offscreen platform unless another is asked for.
#include "platform/startup.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    platform::Startup startup(argv[0]);
    return RUN_ALL_TESTS();
}
