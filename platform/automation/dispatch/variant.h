#pragma once
// The automation variant: a value of one of the types that automation calls pass, and the
// late-bound calls on the object that a variant references.
//
// Contract:
// - Types: empty, Boolean (held as the automation Boolean: true is -1, VARIANT_TRUE), 32-bit
//   integer, text, single precision, single precision by reference (the address of the caller's
//   float: the server reads it when the call is made), and a reference to an automation object.
// - A variant that references an object holds one reference on it: a copy adds one, storing
//   anything into the variant (or destroying it) releases the one it held, after the new value
//   has been taken. Moving leaves the source empty.
// - The typed accessors raise rtl::EConvertError when the variant holds another type.
// - Calls: the member is looked up by name at each call, then invoked (see dispatch.h). A member
//   the object lacks raises EOleError "Méthode '<name>' non supportée par l'objet Automation",
//   an error the server describes raises EOleException with that description, any other
//   failure EOleSysError "Erreur OLE %.8x". A call on a variant that references no object raises
//   rtl::EInvalidOperation.
//
//     xlapp.PropertyPut("cells", {row, column, value});
//     ole::Variant workbooks = xlapp.Call("Workbooks");

#include "platform/automation/dispatch/dispatch.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace ole {

enum class VarType { Empty, Boolean, Integer, String, Single, SingleByRef, Dispatch };

using VariantBool = std::int16_t;
constexpr VariantBool VARIANT_TRUE = -1;
constexpr VariantBool VARIANT_FALSE = 0;

class Variant {
public:
    Variant() noexcept = default;
    Variant(bool value) noexcept;
    Variant(std::int32_t value) noexcept;
    Variant(const QString& value);
    Variant(const char* utf8);
    Variant(float value) noexcept;
    Variant(float* reference) noexcept;
    // Adds a reference on object; a null object gives an empty variant.
    Variant(IDispatch* object) noexcept;
    // Takes over a reference the caller already holds (a created object's first one).
    static Variant Attach(IDispatch* object) noexcept;

    Variant(const Variant& other) = default;
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant() = default;

    VarType Type() const noexcept { return static_cast<VarType>(value_.index()); }
    bool IsEmpty() const noexcept { return Type() == VarType::Empty; }
    void Clear() noexcept;

    VariantBool BoolVal() const;
    std::int32_t IntVal() const;
    const QString& StrVal() const;
    float FltVal() const;
    float* FltRef() const;
    IDispatch* DispVal() const;

    void PropertyPut(const QString& name, std::initializer_list<Variant> argumentsThenValue) const;
    Variant PropertyGet(const QString& name, std::initializer_list<Variant> arguments = {}) const;
    // A method call whose result is wanted (without arguments, a property answers it too).
    Variant Call(const QString& name, std::initializer_list<Variant> arguments = {}) const;
    // A method call without result.
    void Exec(const QString& name, std::initializer_list<Variant> arguments = {}) const;
    // The general form of the four above; result is empty when wantResult is false.
    Variant Invoke(const QString& name, unsigned kind, const Variant* arguments, std::size_t count,
                   bool wantResult) const;

private:
    // The one reference a variant holds on an object.
    class Reference {
    public:
        Reference() noexcept = default;
        Reference(IDispatch* object, bool addRef) noexcept;
        Reference(const Reference& other) noexcept;
        Reference(Reference&& other) noexcept;
        Reference& operator=(const Reference& other) noexcept;
        Reference& operator=(Reference&& other) noexcept;
        ~Reference();
        IDispatch* get() const noexcept { return object_; }

    private:
        IDispatch* object_ = nullptr;
    };

    // In the order of VarType.
    using Value = std::variant<std::monostate, VariantBool, std::int32_t, QString, float, float*, Reference>;
    Value value_;
};

}  // namespace ole
