// Late-bound calls through the variant: the member lookup, the kinds of call, the arguments as
// the server sees them, and the errors.

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/automation/dispatch/variant.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/automation/recording_server.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using ole::Variant;

// A code that no message of the layer describes (a server's own).
constexpr ole::HResult kCodeWithoutMessage = ole::MakeHResult(0x800A01AD);

// Runs each test against a fresh recording application whose registered members log what reaches
// them, so a test makes late-bound calls through `app` and then reads the shared log. Objects take
// serials from the log as they are created: the application is #1 and the next object made through
// it is #2. `log` has to be declared before `app`, because members are initialised in declaration
// order and `app` is built from it.
class LateBinding : public ::testing::Test {
protected:
    std::shared_ptr<orvtest::CallLog> log = std::make_shared<orvtest::CallLog>();
    Variant app = orvtest::NewRecordingApplication(log);

    // Keeps the lines that start with a word, `#`, digits and a space. "Application#1 put ..."
    // matches, while "create Application#1" does not, because a space follows its first word.
    QStringList Calls() const { return log->lines.filter(QRegularExpression("^\\w+#\\d+ ")); }
};

TEST_F(LateBinding, MembersAreFoundWithoutRegardToCase)
{
    app.PropertyPut("visible", {true});
    app.PropertyPut("VISIBLE", {false});
    // Indexes come first and the assigned value last, and the server sees them in that order. The
    // log prints the name the member was registered with, so "cElLs" comes out as Cells.
    app.PropertyPut("cElLs", {1, 2, "x"});
    EXPECT_EQ(orvtest::Text(Calls()), orvtest::Text({"Application#1 put Visible(bool -1)",
                                                     "Application#1 put Visible(bool 0)",
                                                     "Application#1 put Cells(int 1, int 2, str x)"}));
}

TEST_F(LateBinding, UnknownMemberIsNamedAsCalled)
{
    // An unknown name must raise a plain EOleError. The EOleSysError handler stands first so that
    // an error carrying a result code fails the test instead of being taken by the more general
    // handler.
    try {
        app.Call("Worksheetz");
        FAIL() << "no error";
    } catch (const ole::EOleSysError&) {
        FAIL() << "reported as a failure code";
    } catch (const ole::EOleError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Méthode 'Worksheetz' non supportée par l'objet Automation"));
    }
    // The failure belongs to the name lookup, so no member was ever invoked and nothing was
    // recorded.
    EXPECT_TRUE(log->calls.empty());
}

TEST_F(LateBinding, EachFormOfCallHasItsKind)
{
    const Variant workbooks = app.Call("Workbooks");  // no argument, result wanted: method and get
    app.PropertyGet("Visible");
    app.PropertyPut("Cells", {3, 1, 7});
    workbooks.Exec("Add");
    workbooks.Call("Add", {1});  // with arguments: a method only
    // Fatal on purpose: the lines below index the vector up to 4. The log counts calls over all
    // objects, so entries 3 and 4 are the Workbooks object's.
    ASSERT_EQ(log->calls.size(), 5u);
    EXPECT_EQ(log->calls[0].kind, ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET);
    EXPECT_EQ(log->calls[1].kind, ole::DISPATCH_PROPERTYGET);
    EXPECT_EQ(log->calls[2].kind, ole::DISPATCH_PROPERTYPUT);
    EXPECT_EQ(log->calls[3].kind, ole::DISPATCH_METHOD);
    EXPECT_EQ(log->calls[4].kind, ole::DISPATCH_METHOD);
}

TEST_F(LateBinding, APropertyAnswersACallWithoutArgumentsButNotAMethodCall)
{
    const Variant book = app.Call("Workbooks").Call("Add");
    EXPECT_EQ(book.Call("name").StrVal(), QStringLiteral("Classeur1"));
    try {
        book.Exec("Name");
        FAIL() << "no error";
    } catch (const ole::EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Membre introuvable."));  // DISP_E_MEMBERNOTFOUND
    }
}

TEST_F(LateBinding, ResultObjectIsHeldByTheResultOnly)
{
    {
        // Each call of Workbooks builds a new object, here serial 2. A count of 1 means that this
        // variant is its sole holder, so leaving the block must destroy it and make that the last
        // line of the log.
        const Variant workbooks = app.Call("Workbooks");
        EXPECT_EQ(workbooks.Type(), ole::VarType::Dispatch);
        EXPECT_EQ(static_cast<orvtest::RecordingObject*>(workbooks.DispVal())->RefCount(), 1u);
    }
    EXPECT_EQ(log->lines.last(), "destroy Workbooks#2");
}

TEST_F(LateBinding, FloatByReferenceReachesTheServerAsTheVariablesAddress)
{
    // The middle element is passed so that the address check tells it from the start of the array.
    float tab[3] = {0.5f, 1.25f, -3.0f};
    app.PropertyPut("Cells", {2, 2, &tab[1]});
    ASSERT_EQ(log->calls.size(), 1u);
    const orvtest::RecordedCall& call = log->calls[0];
    // Must hold before `FltRef` is called, since that accessor raises a convert error on any other
    // type.
    ASSERT_EQ(call.args[2].Type(), ole::VarType::SingleByRef);
    EXPECT_EQ(call.args[2].FltRef(), &tab[1]);
    // The server read this through the pointer while the call ran. The recorded argument itself
    // keeps just the address, so reading it later would give whatever the array holds by then.
    EXPECT_EQ(call.valuesAtCall[2], 1.25f);
    EXPECT_EQ(call.args[0].Type(), ole::VarType::Integer);
}

TEST_F(LateBinding, ServerErrorsBecomeTheLayersErrors)
{
    log->failingCall = 0;
    log->failDescription = QStringLiteral("Feuille protégée");
    log->failCode = ole::MakeHResult(0x800A03EC);
    try {
        app.PropertyPut("Cells", {1, 1, "x"});
        FAIL() << "no error";
    } catch (const ole::EOleException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Feuille protégée"));
        EXPECT_EQ(e.ErrorCode(), ole::MakeHResult(0x800A03EC));
        EXPECT_EQ(e.Source(), QStringLiteral("Application"));
    }

    log->failingCall = 1;
    log->failDescription.clear();
    log->failCode = kCodeWithoutMessage;
    try {
        app.PropertyPut("Cells", {1, 1, "x"});
        FAIL() << "no error";
    } catch (const ole::EOleSysError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur OLE 800a01ad"));  // lower-case hex digits
        EXPECT_EQ(e.ErrorCode(), kCodeWithoutMessage);
    }
}

// A bare dispatch interface whose answers the test sets, to check how each outcome of the two
// steps of a call is reported.
class ScriptedDispatch : public ole::IDispatch {
public:
    // Result of the name lookup, the first step of a call.
    ole::HResult lookup = ole::S_OK;
    // Result of the invocation, which counts only once the lookup has succeeded.
    ole::HResult invoke = ole::S_OK;
    // Copied out by every `Invoke`, whatever result goes with it.
    ole::ExcepInfo excep;
    // Starts at 1 for the test's own hold. The object lives on the stack and `Release` only counts
    // down, so it never deletes itself.
    int refs = 1;

    std::uint32_t AddRef() noexcept override { return static_cast<std::uint32_t>(++refs); }
    std::uint32_t Release() noexcept override { return static_cast<std::uint32_t>(--refs); }
    ole::HResult GetIDsOfNames(const QString&, ole::DispId* id) noexcept override
    {
        *id = 1;
        return lookup;
    }
    ole::HResult Invoke(ole::DispId, unsigned, const Variant*, std::size_t, Variant*,
                        ole::ExcepInfo* out) noexcept override
    {
        *out = excep;
        return invoke;
    }
};

TEST(LateBindingErrors, EachOutcomeHasItsErrorClassAndText)
{
    enum class Class { Unknown, Sys, Exception };
    struct Case {
        ole::HResult lookup;
        ole::HResult invoke;
        ole::ExcepInfo excep;
        Class expected;
        QString text;
        ole::HResult code;
    };
    const ole::ExcepInfo none;
    const Case cases[] = {
        {ole::DISP_E_UNKNOWNNAME, ole::S_OK, none, Class::Unknown,
         QStringLiteral("Méthode 'Add' non supportée par l'objet Automation"), 0},
        {ole::E_FAIL, ole::S_OK, none, Class::Sys, QStringLiteral("Erreur non spécifiée."), ole::E_FAIL},
        {ole::S_OK, ole::DISP_E_TYPEMISMATCH, none, Class::Sys, QStringLiteral("Le type ne correspond pas."),
         ole::DISP_E_TYPEMISMATCH},
        {kCodeWithoutMessage, ole::S_OK, none, Class::Sys, QStringLiteral("Erreur OLE 800a01ad"),
         kCodeWithoutMessage},
        {ole::S_OK, ole::DISP_E_EXCEPTION, {ole::E_INVALIDARG, "Calc", "Valeur refusée"}, Class::Exception,
         QStringLiteral("Valeur refusée"), ole::E_INVALIDARG},
        // A server error without a description still gets a text, with the code it reported.
        {ole::S_OK, ole::DISP_E_EXCEPTION, none, Class::Exception, QStringLiteral("Une exception s'est produite."),
         ole::DISP_E_EXCEPTION},
        {ole::S_OK, ole::DISP_E_EXCEPTION, {kCodeWithoutMessage, "Calc", ""}, Class::Exception,
         QStringLiteral("Erreur OLE 800a01ad"), kCodeWithoutMessage},
    };
    for (const Case& c : cases) {
        ScriptedDispatch server;
        server.lookup = c.lookup;
        server.invoke = c.invoke;
        server.excep = c.excep;
        {
            const Variant object(&server);
            try {
                object.Call("Add");
                ADD_FAILURE() << "no error for " << c.text.toStdString();
            } catch (const ole::EOleSysError& e) {
                EXPECT_EQ(c.expected, Class::Sys) << c.text.toStdString();
                EXPECT_EQ(e.ErrorCode(), c.code);
                EXPECT_EQ(e.Message(), c.text);
            } catch (const ole::EOleException& e) {
                EXPECT_EQ(c.expected, Class::Exception) << c.text.toStdString();
                EXPECT_EQ(e.ErrorCode(), c.code);
                EXPECT_EQ(e.Message(), c.text);
            } catch (const ole::EOleError& e) {
                EXPECT_EQ(c.expected, Class::Unknown) << c.text.toStdString();
                EXPECT_EQ(e.Message(), c.text);
            }
        }
        EXPECT_EQ(server.refs, 1) << "the call keeps no reference";
    }
}

TEST(LateBindingErrors, CallOnAVariantWithoutObjectIsAnInvalidOperation)
{
    // Both an empty variant and one holding a number are refused before any lookup, with the
    // runtime's exception class and not one of the OLE errors.
    EXPECT_THROW(Variant().Call("Workbooks"), rtl::EInvalidOperation);
    EXPECT_THROW(Variant(3).PropertyPut("Visible", {true}), rtl::EInvalidOperation);
}

}  // namespace
