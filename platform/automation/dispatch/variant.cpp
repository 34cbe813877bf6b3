/*
 * Holds one value whose alternative in value_ tells its type, and calls members by name when that
 * value is an automation object. PropertyPut, PropertyGet, Call and Exec choose the kind of call
 * and go through Invoke, which looks up the name, runs the member and turns failure codes into
 * exceptions. Reference counts the object, so copies, moves and Clear need no counting of their
 * own.
 */
#include "platform/automation/dispatch/variant.h"

#include "platform/automation/dispatch/ole_errors.h"
#include "platform/rtl/exceptions.h"

#include <utility>

namespace ole {
namespace {

[[noreturn]] void ThrowTypeCast()
{
    throw rtl::EConvertError(QStringLiteral("Conversion de type de variant incorrecte"));
}

}  // namespace

// With addRef false it takes over a reference already counted for the caller, which is how Attach
// works.
Variant::Reference::Reference(IDispatch* object, bool addRef) noexcept : object_(object)
{
    if (object_ && addRef)
        object_->AddRef();
}

Variant::Reference::Reference(const Reference& other) noexcept : object_(other.object_)
{
    if (object_)
        object_->AddRef();
}

Variant::Reference::Reference(Reference&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

Variant::Reference& Variant::Reference::operator=(const Reference& other) noexcept
{
    // The new object is counted before the old one is released, so assigning the same object
    // cannot take its count to zero in between.
    IDispatch* old = object_;
    object_ = other.object_;
    if (object_)
        object_->AddRef();
    if (old)
        old->Release();
    return *this;
}

Variant::Reference& Variant::Reference::operator=(Reference&& other) noexcept
{
    if (this != &other) {
        IDispatch* old = std::exchange(object_, std::exchange(other.object_, nullptr));
        if (old)
            old->Release();
    }
    return *this;
}

Variant::Reference::~Reference()
{
    if (object_)
        object_->Release();
}

Variant::Variant(bool value) noexcept : value_(std::in_place_index<1>, value ? VARIANT_TRUE : VARIANT_FALSE) {}
Variant::Variant(std::int32_t value) noexcept : value_(std::in_place_index<2>, value) {}
Variant::Variant(const QString& value) : value_(std::in_place_index<3>, value) {}
Variant::Variant(const char* utf8) : value_(std::in_place_index<3>, QString::fromUtf8(utf8)) {}
Variant::Variant(float value) noexcept : value_(std::in_place_index<4>, value) {}
// Only the address is kept: the float must outlive every use of it through the variant.
Variant::Variant(float* reference) noexcept : value_(std::in_place_index<5>, reference) {}

Variant::Variant(IDispatch* object) noexcept
{
    // A null object leaves the variant empty instead of holding a null reference.
    if (object)
        value_.emplace<6>(object, true);
}

Variant Variant::Attach(IDispatch* object) noexcept
{
    Variant result;
    if (object)
        result.value_.emplace<6>(object, false);
    return result;
}

Variant::Variant(Variant&& other) noexcept : value_(std::move(other.value_))
{
    // A moved-from std::variant keeps its alternative, so without this other would still report
    // its old type, for an object with a null pointer.
    other.value_.emplace<0>();
}

Variant& Variant::operator=(const Variant& other)
{
    // Take the new value first: other may live inside the object that this variant releases.
    Variant copy(other);
    return *this = std::move(copy);
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    // Going through a local makes self-assignment work: the value is taken out, then put back.
    Value taken(std::move(other.value_));
    other.value_.emplace<0>();
    value_ = std::move(taken);
    return *this;
}

void Variant::Clear() noexcept
{
    // The old value is released at the end of the function, when value_ is already empty, so code
    // run by that release finds no half-cleared variant.
    Value old(std::move(value_));
    value_.emplace<0>();
}

VariantBool Variant::BoolVal() const
{
    // The getters do not convert: an Integer read through FltVal raises EConvertError too.
    if (Type() != VarType::Boolean)
        ThrowTypeCast();
    return std::get<1>(value_);
}

std::int32_t Variant::IntVal() const
{
    if (Type() != VarType::Integer)
        ThrowTypeCast();
    return std::get<2>(value_);
}

const QString& Variant::StrVal() const
{
    if (Type() != VarType::String)
        ThrowTypeCast();
    return std::get<3>(value_);
}

float Variant::FltVal() const
{
    if (Type() != VarType::Single)
        ThrowTypeCast();
    return std::get<4>(value_);
}

float* Variant::FltRef() const
{
    if (Type() != VarType::SingleByRef)
        ThrowTypeCast();
    return std::get<5>(value_);
}

IDispatch* Variant::DispVal() const
{
    if (Type() != VarType::Dispatch)
        ThrowTypeCast();
    // The pointer is borrowed, without an AddRef, so it is good only while some reference is held.
    return std::get<6>(value_).get();
}

Variant Variant::Invoke(const QString& name, unsigned kind, const Variant* arguments, std::size_t count,
                        bool wantResult) const
{
    if (Type() != VarType::Dispatch)
        throw rtl::EInvalidOperation(QStringLiteral("Le variant ne référence pas un objet Automation"));
    // The object stays alive for the whole call, whatever the call does to this variant.
    const Reference object = std::get<6>(value_);

    DispId id = 0;
    const HResult found = object.get()->GetIDsOfNames(name, &id);
    // Handled apart from other failures because its message names the member.
    if (found == DISP_E_UNKNOWNNAME)
        throw EOleError(UnknownMemberText(name));
    if (Failed(found))
        throw EOleSysError(found);

    Variant result;
    ExcepInfo excep;
    const HResult hr = object.get()->Invoke(id, kind, arguments, count, wantResult ? &result : nullptr, &excep);
    // If the server left scode at 0, a success value, the exception carries DISP_E_EXCEPTION
    // instead.
    if (hr == DISP_E_EXCEPTION)
        throw EOleException(excep.description, excep.scode != 0 ? excep.scode : hr, excep.source);
    if (Failed(hr))
        throw EOleSysError(hr);
    return result;
}

void Variant::PropertyPut(const QString& name, std::initializer_list<Variant> argumentsThenValue) const
{
    // The value must come last: {1, 2, "x"} puts "x" at indexes 1, 2.
    Invoke(name, DISPATCH_PROPERTYPUT, argumentsThenValue.begin(), argumentsThenValue.size(), false);
}

Variant Variant::PropertyGet(const QString& name, std::initializer_list<Variant> arguments) const
{
    return Invoke(name, DISPATCH_PROPERTYGET, arguments.begin(), arguments.size(), true);
}

Variant Variant::Call(const QString& name, std::initializer_list<Variant> arguments) const
{
    // A bare name may be a method or a property, as with "Workbooks", so both bits are set: 1 | 2
    // = 3. With arguments it is a method call.
    const unsigned kind = arguments.size() == 0 ? DISPATCH_METHOD | DISPATCH_PROPERTYGET : DISPATCH_METHOD;
    return Invoke(name, kind, arguments.begin(), arguments.size(), true);
}

void Variant::Exec(const QString& name, std::initializer_list<Variant> arguments) const
{
    // Asks for a method even without arguments, and drops any result.
    Invoke(name, DISPATCH_METHOD, arguments.begin(), arguments.size(), false);
}

}  // namespace ole
