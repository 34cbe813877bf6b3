#pragma once
// The form (a top-level window built from its stored layout) and the table of
// a form class's published fields and handlers, through which the layout binds its controls
// and events by name.
//
// Contract kept for the system:
// - A form owns every component that its layout creates and destroys them with itself, in the
//   reverse order of their creation.
// - Each object of the layout is stored into the form's field of the same name; each event that
//   the layout names is bound to the form's handler of that name. A layout naming a field or a
//   handler that the class does not publish, or of another type, fails the form's creation.
// - The form's OnCreate handler runs once, after every control has been created and set from
//   the layout, before the form is shown; what it raises is shown in the error box and the form
//   is still created.
// - Closing the main form ends the message loop; nothing can refuse it.
// - A form without biMaximize that the window manager maximises anyway returns at once to its
//   normal size.

#include "platform/window/controls.h"

#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class MouseRouter;
class TForm;

enum TBorderIcon : std::uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
using TBorderIcons = std::uint8_t;

// What a form class publishes to its layout, type-erased.
struct PublishedTable {
    struct Field {
        QString name;
        std::function<bool(TForm&, TComponent*)> store;  // false when the type does not fit
    };
    enum class EventKind { Notify, Mouse, MouseMove };
    struct Method {
        QString name;
        EventKind kind;
        std::function<TNotifyEvent(TForm&)> notify;
        std::function<TMouseEvent(TForm&)> mouse;
        std::function<TMouseMoveEvent(TForm&)> mouseMove;
    };
    std::vector<Field> fields;
    std::vector<Method> methods;
};

// Builds a form class's table: Published<TForm1>().Field("comopen", &TForm1::comopen)...
template <class Form>
class Published {
public:
    template <class Component>
    Published& Field(const char* name, Component* Form::*member)
    {
        table_.fields.push_back({QString::fromLatin1(name), [member](TForm& form, TComponent* component) {
                                     auto* typed = dynamic_cast<Component*>(component);
                                     if (!typed)
                                         return false;
                                     static_cast<Form&>(form).*member = typed;
                                     return true;
                                 }});
        return *this;
    }
    Published& Method(const char* name, void (Form::*method)(TObject*))
    {
        PublishedTable::Method entry{QString::fromLatin1(name), PublishedTable::EventKind::Notify, {}, {}, {}};
        entry.notify = [method](TForm& form) -> TNotifyEvent {
            Form* self = &static_cast<Form&>(form);
            return [self, method](TObject* sender) { (self->*method)(sender); };
        };
        table_.methods.push_back(std::move(entry));
        return *this;
    }
    Published& Method(const char* name, void (Form::*method)(TObject*, TMouseButton, TShiftState, int, int))
    {
        PublishedTable::Method entry{QString::fromLatin1(name), PublishedTable::EventKind::Mouse, {}, {}, {}};
        entry.mouse = [method](TForm& form) -> TMouseEvent {
            Form* self = &static_cast<Form&>(form);
            return [self, method](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
                (self->*method)(sender, button, shift, x, y);
            };
        };
        table_.methods.push_back(std::move(entry));
        return *this;
    }
    Published& Method(const char* name, void (Form::*method)(TObject*, TShiftState, int, int))
    {
        PublishedTable::Method entry{QString::fromLatin1(name), PublishedTable::EventKind::MouseMove, {}, {}, {}};
        entry.mouseMove = [method](TForm& form) -> TMouseMoveEvent {
            Form* self = &static_cast<Form&>(form);
            return [self, method](TObject* sender, TShiftState shift, int x, int y) { (self->*method)(sender, shift, x, y); };
        };
        table_.methods.push_back(std::move(entry));
        return *this;
    }
    operator PublishedTable() const { return table_; }

private:
    PublishedTable table_;
};

class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    // Builds the controls from the layout stored under the class's name, binds them through
    // what the class publishes, and runs OnCreate.
    void BuildFromLayout(const QString& className, const PublishedTable& published);
    void BuildFromLayoutText(const QByteArray& layout, const PublishedTable& published);

    TNotifyEvent OnCreate;

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    void Show();
    void Close();
    std::uintptr_t Handle() const;
    MouseRouter& Router() const { return *router_; }

    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;
    // Takes ownership of a component that the layout created.
    void Own(std::unique_ptr<TComponent> component);

protected:
    void Changed() override;

private:
    void InstallRouter();

    std::vector<std::unique_ptr<TComponent>> components_;
    std::unique_ptr<MouseRouter> router_;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    bool centred_ = false;
    QString iconName_;
};

}  // namespace vcl
