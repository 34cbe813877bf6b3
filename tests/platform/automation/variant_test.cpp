// The variant's values and the references it holds.

#include "platform/automation/dispatch/variant.h"
#include "platform/rtl/exceptions.h"
#include "tests/platform/automation/recording_server.h"

#include <gtest/gtest.h>

namespace {

using ole::Variant;
using ole::VarType;

// The C++ type of the constructor argument decides the stored type: bool, int, text, float and
// float pointer each get their own, and no argument gives Empty.
TEST(Variant, HoldsEachTypeWithItsValue)
{
    float profileEntry = 2.5f;
    EXPECT_EQ(Variant().Type(), VarType::Empty);

    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
    EXPECT_EQ(Variant(true).BoolVal(), -1);  // the automation Boolean
    EXPECT_EQ(Variant(false).BoolVal(), 0);

    EXPECT_EQ(Variant(-7).Type(), VarType::Integer);
    EXPECT_EQ(Variant(-7).IntVal(), -7);

    // In C++ a literal converts to bool more readily than to a class such as QString, so this also
    // checks that text is not stored as a Boolean.
    EXPECT_EQ(Variant("intens.moy.").Type(), VarType::String);
    EXPECT_EQ(Variant("Méthode").StrVal(), QStringLiteral("Méthode"));  // UTF-8 literals
    EXPECT_EQ(Variant(QStringLiteral("x")).StrVal(), QStringLiteral("x"));

    EXPECT_EQ(Variant(0.1f).Type(), VarType::Single);
    EXPECT_EQ(Variant(0.1f).FltVal(), 0.1f);

    const Variant byRef(&profileEntry);
    EXPECT_EQ(byRef.Type(), VarType::SingleByRef);
    // The address is compared, not the number: a by-reference variant refers to the caller's
    // variable, which must outlive its use.
    EXPECT_EQ(byRef.FltRef(), &profileEntry);
}

// Accessors never convert. The text "1" is not parsed as a number, Empty does not read as false,
// and a float held by value has no reference to give.
TEST(Variant, AccessorOfAnotherTypeRaisesConvertError)
{
    EXPECT_THROW(Variant(1).StrVal(), rtl::EConvertError);
    EXPECT_THROW(Variant("1").IntVal(), rtl::EConvertError);
    EXPECT_THROW(Variant(1.0f).FltRef(), rtl::EConvertError);
    EXPECT_THROW(Variant().BoolVal(), rtl::EConvertError);
    EXPECT_THROW(Variant(true).DispVal(), rtl::EConvertError);
}

// Gives each test its own log, whose `livingObjects` count still tells whether an object was
// destroyed once pointers to it can no longer be used.
class VariantReferences : public ::testing::Test {
protected:
    std::shared_ptr<orvtest::CallLog> log = std::make_shared<orvtest::CallLog>();
};

TEST_F(VariantReferences, CopiesAddAReferenceAndStoringReleasesIt)
{
    Variant first = orvtest::NewRecordingApplication(log);
    // A raw pointer adds no reference, so it is valid only while some variant holds the object.
    auto* object = static_cast<orvtest::RecordingObject*>(first.DispVal());
    EXPECT_EQ(object->RefCount(), 1u);

    Variant second = first;
    EXPECT_EQ(object->RefCount(), 2u);
    EXPECT_EQ(second.DispVal(), object);

    first = 5;  // storing another value releases the reference
    EXPECT_EQ(object->RefCount(), 1u);
    EXPECT_EQ(first.IntVal(), 5);

    // The alias makes the next line a self-assignment. With the count at 1, releasing the old
    // value before taking the new one would destroy the object in the middle of the assignment.
    const Variant& same = second;
    second = same;  // storing the reference it holds keeps it
    EXPECT_EQ(object->RefCount(), 1u);

    second.Clear();
    EXPECT_TRUE(second.IsEmpty());
    // `object` is dangling by now, so the destruction is checked through the log.
    EXPECT_EQ(log->livingObjects, 0);
}

TEST_F(VariantReferences, ReplacingAReferenceReleasesTheOldAfterTakingTheNew)
{
    Variant held = orvtest::NewRecordingApplication(log);
    // The right-hand side is evaluated first, so object 2 exists before object 1 is released.
    held = orvtest::NewRecordingApplication(log);
    EXPECT_EQ(orvtest::Text(log->lines),
              orvtest::Text({"create Application#1", "create Application#2", "destroy Application#1"}));

    Variant other = orvtest::NewRecordingApplication(log);
    held = other;
    EXPECT_EQ(log->lines.last(), "destroy Application#2");
    // `held` and `other` now share object 3, and objects 1 and 2 are gone.
    EXPECT_EQ(log->livingObjects, 1);
}

TEST_F(VariantReferences, MovingLeavesTheSourceEmptyAndTheCountAlone)
{
    Variant source = orvtest::NewRecordingApplication(log);
    auto* object = static_cast<orvtest::RecordingObject*>(source.DispVal());
    Variant target = std::move(source);
    // The standard leaves moved-from objects of most types unspecified, but here Empty is
    // guaranteed: the reference changes hands, so the count stays at 1.
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(object->RefCount(), 1u);

    Variant again;
    again = std::move(target);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(object->RefCount(), 1u);
}

TEST_F(VariantReferences, AttachTakesOverTheCreatorsReference)
{
    auto* object = new orvtest::RecordingObject(log, QStringLiteral("Application"));
    // A new object starts with a count of 0, and this call makes the creator's reference. `Attach`
    // takes it over without adding one, so the count stays at 1 and the end of the block destroys
    // the object. The ordinary constructor would raise it to 2 and leave 1 behind.
    object->AddRef();
    {
        const Variant attached = Variant::Attach(object);
        EXPECT_EQ(object->RefCount(), 1u);
    }
    EXPECT_EQ(log->livingObjects, 0);
    EXPECT_TRUE(Variant::Attach(nullptr).IsEmpty());
    // The cast selects the object constructor, since a bare nullptr would fit the float pointer
    // one as well. A null object becomes Empty, not a Dispatch variant holding null.
    EXPECT_TRUE(Variant(static_cast<ole::IDispatch*>(nullptr)).IsEmpty());
}

}  // namespace
