// The registry of servers: CreateOleObject by program identifier, and the start-up's
// registration of "Excel.Application".

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/ole_initialize.h"
#include "platform/automation/ole_registry.h"
#include "tests/platform/automation/recording_server.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

void ExpectClassStringError(const QString& progId)
{
    try {
        ole::CreateOleObject(progId);
        ADD_FAILURE() << "created " << progId.toStdString();
    } catch (const ole::EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Chaîne de classe non valide."));
        EXPECT_EQ(e.ErrorCode(), ole::CO_E_CLASSSTRING);
    }
}

TEST(Registry, UnknownProgramIdentifierIsClassStringError) { ExpectClassStringError("Orvanel.Nothing"); }

TEST(Registry, EachCreationMakesANewObjectWhateverTheCase)
{
    const auto log = std::make_shared<orvtest::CallLog>();
    // The registered factory keeps its own share of the log, and the registration lasts until it
    // is removed by name.
    orvtest::RegisterRecordingServer("Test.Application", log);
    const ole::Variant first = ole::CreateOleObject("test.application");
    const ole::Variant second = ole::CreateOleObject("TEST.Application");
    EXPECT_NE(first.DispVal(), second.DispVal());
    // Both variants are still alive here, so the log holds the two creations and no destruction.
    EXPECT_EQ(orvtest::Text(log->lines), orvtest::Text({"create Application#1", "create Application#2"}));

    // Removal ignores case as creation does: this spelling differs from the registered one, yet
    // the identifier is unknown afterwards.
    ole::UnregisterServer("Test.APPLICATION");
    ExpectClassStringError("Test.Application");
}

TEST(Registry, FactoryErrorReachesTheCallerAsRaised)
{
    // The factory's exception must pass through `CreateOleObject` with its class and text intact,
    // not be turned into the class-string error.
    ole::RegisterServer("Test.Failing", []() -> ole::Variant {
        throw ole::EOleException(QStringLiteral("Licence absente"), ole::E_FAIL, QStringLiteral("Test"));
    });
    try {
        ole::CreateOleObject("Test.Failing");
        FAIL() << "no error";
    } catch (const ole::EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Licence absente"));
    }
    // A factory that returns a value which is not an object counts as a failed creation.
    ole::RegisterServer("Test.NoObject", [] { return ole::Variant(1); });
    EXPECT_THROW(ole::CreateOleObject("Test.NoObject"), ole::EOleSysError);
    // Registrations outlive the test body, so they are removed here to keep later tests in the
    // same process unaffected.
    ole::UnregisterServer("Test.Failing");
    ole::UnregisterServer("Test.NoObject");
}

// The start-up registers the spreadsheet server; when its module (or LibreOffice, which it needs
// to load) is missing, creating the application is the error that names what to install, not a
// crash.
TEST(Registry, StartUpRegistersTheSpreadsheetServerLoadedOnDemand)
{
    qputenv("ORVANEL_SPREADSHEET_MODULE", "/nonexistent/liborvanel-spreadsheet.so");
    ASSERT_EQ(ole::Initialize(), ole::S_OK);
    EXPECT_EQ(ole::Initialize(), ole::S_FALSE);
    try {
        ole::CreateOleObject("Excel.Application");
        ADD_FAILURE() << "created";
    } catch (const ole::EOleSysError& e) {
        EXPECT_EQ(e.ErrorCode(), ole::CO_E_APPNOTFOUND);
        EXPECT_TRUE(e.Message().contains("libreoffice-calc")) << e.Message().toStdString();
    }
    ole::Uninitialize();
    ole::Uninitialize();
    ole::Uninitialize();  // one too many: ignored
    ASSERT_EQ(ole::Initialize(), ole::S_OK);
    ole::Uninitialize();
    qunsetenv("ORVANEL_SPREADSHEET_MODULE");
}

}  // namespace
