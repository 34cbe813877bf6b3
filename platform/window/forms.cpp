#include "platform/window/forms.h"

#include "platform/graphics/resources.h"
#include "platform/window/application.h"
#include "platform/window/component_classes.h"
#include "platform/window/layout_reader.h"
#include "platform/window/mouse_router.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace vcl {
namespace {

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->accept();
        if (Application && Application->MainForm() == &form_)
            QCoreApplication::exit(0);
    }

    // Some window managers maximise a window that asks for no maximise button (from their own
    // title bar, or on a pager's request): such a window returns at once to its normal size.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || (form_.BorderIcons() & biMaximize) || !isMaximized())
            return;
        QMetaObject::invokeMethod(this, [this] {
            if (!(form_.BorderIcons() & biMaximize))
                setWindowState(windowState() & ~Qt::WindowMaximized);
        }, Qt::QueuedConnection);
    }

private:
    TForm& form_;
};

[[noreturn]] void LayoutError(const LayoutObject& object, const QString& what)
{
    // The last two texts go in through one arg call, so a percent sign followed by a digit inside
    // a name is not taken for a placeholder.
    throw rtl::EReadError(QStringLiteral("Disposition, ligne %1 (%2) : %3").arg(object.line).arg(object.name, what));
}

// Names must match exactly, and the first entry wins if a name occurs twice. The result points
// into the table and is valid only as long as the table is.
const PublishedTable::Method* FindMethod(const PublishedTable& table, const QString& name)
{
    for (const auto& method : table.methods) {
        if (method.name == name)
            return &method;
    }
    return nullptr;
}

// Binds an event property (OnClick = comopenClick) of a control or of the form.
void BindEvent(TForm& form, TComponent& component, const QString& event, const QString& method,
               const PublishedTable& table, const LayoutObject& object)
{
    const PublishedTable::Method* entry = FindMethod(table, method);
    if (!entry)
        LayoutError(object, QStringLiteral("méthode %1 introuvable").arg(method));
    using Kind = PublishedTable::EventKind;
    // OnCreate is accepted on the form itself; on another component it falls through to the error
    // at the end.
    if (event == QLatin1String("OnCreate") && &component == &form && entry->kind == Kind::Notify) {
        form.OnCreate = entry->notify(form);
        return;
    }
    // The kind is compared before the maker is called because Published fills just the one maker
    // that matches the kind; calling an empty one would throw std::bad_function_call. A mouse
    // handler named for OnClick therefore ends as a layout error.
    auto* control = dynamic_cast<TControl*>(&component);
    if (control && event == QLatin1String("OnClick") && entry->kind == Kind::Notify)
        control->OnClick = entry->notify(form);
    else if (control && event == QLatin1String("OnMouseDown") && entry->kind == Kind::Mouse)
        control->OnMouseDown = entry->mouse(form);
    else if (control && event == QLatin1String("OnMouseUp") && entry->kind == Kind::Mouse)
        control->OnMouseUp = entry->mouse(form);
    else if (control && event == QLatin1String("OnMouseMove") && entry->kind == Kind::MouseMove)
        control->OnMouseMove = entry->mouseMove(form);
    else
        LayoutError(object, QStringLiteral("l'événement %1 ne peut recevoir %2").arg(event, method));
}

void ApplyProperties(TForm& form, TComponent& component, const LayoutObject& object, const PublishedTable& table)
{
    for (const auto& [name, value] : object.properties) {
        // The prefix alone decides: a property whose name starts with "On" is treated as an event
        // and never reaches SetLayoutProperty.
        if (name.startsWith(QLatin1String("On"))) {
            BindEvent(form, component, name, value.AsName(), table, object);
            continue;
        }
        // False means that neither the component's class nor its bases know the name.
        if (!component.SetLayoutProperty(name, value))
            LayoutError(object, QStringLiteral("propriété %1 inexistante").arg(name));
    }
}

void StoreField(TForm& form, TComponent* component, const LayoutObject& object, const PublishedTable& table)
{
    for (const auto& field : table.fields) {
        if (field.name == object.name) {
            // The store function casts the component to the field's declared type and returns
            // false, leaving the field as it was, if the cast fails.
            if (!field.store(form, component))
                LayoutError(object, QStringLiteral("le champ %1 n'est pas de la classe %2").arg(object.name, object.className));
            return;
        }
    }
    LayoutError(object, QStringLiteral("champ %1 introuvable").arg(object.name));
}

// Creates the objects below one parent in layout order and calls itself for those that are
// containers. Every object needs a published field of its name, or the build stops.
void BuildChildren(TForm& form, TWinControl& parent, const LayoutObject& object, const PublishedTable& table)
{
    for (const LayoutObject& child : object.children) {
        std::unique_ptr<TComponent> component = CreateComponent(child.className);
        if (!component)
            LayoutError(child, QStringLiteral("classe %1 introuvable").arg(child.className));
        component->SetName(child.name);
        TComponent* raw = component.get();
        // Ownership passes to the form before the steps that can raise, so a failed build leaves
        // the component to be destroyed with the form. From here on the raw pointer is used.
        form.Own(std::move(component));
        StoreField(form, raw, child, table);

        // A component that is not a control has no parent widget. Directly on the form, being
        // owned is enough; inside another container, that container must agree to adopt it.
        auto* control = dynamic_cast<TControl*>(raw);
        if (control)
            control->SetParent(&parent);
        else if (&parent != &form && !parent.AdoptComponent(raw))
            LayoutError(child, QStringLiteral("%1 ne peut contenir %2").arg(parent.Name(), child.name));
        ApplyProperties(form, *raw, child, table);
        if (auto* container = dynamic_cast<TWinControl*>(raw))
            BuildChildren(form, *container, child, table);
        else if (!child.children.empty())
            LayoutError(child, QStringLiteral("ne peut contenir d'objets"));
    }
}

}  // namespace

// --- TForm -----------------------------------------------------------------------------------

TForm::TForm() : TWinControl(new FormWidget(*this))
{
    // The TForm object outlives a closed window, so Show can bring the same window back.
    Widget()->setAttribute(Qt::WA_DeleteOnClose, false);
    Widget()->setAutoFillBackground(true);
    SetParent(nullptr);
}

// The vector is emptied by hand because the standard does not fix the order in which its
// destructor destroys the elements.
TForm::~TForm()
{
    // Components go in the reverse order of their creation, before the form's own window.
    while (!components_.empty())
        components_.pop_back();
}

void TForm::Own(std::unique_ptr<TComponent> component) { components_.push_back(std::move(component)); }

void TForm::BuildFromLayout(const QString& className, const PublishedTable& published)
{
    BuildFromLayoutText(ReadLayoutResource(className), published);
}

void TForm::BuildFromLayoutText(const QByteArray& layout, const PublishedTable& published)
{
    const LayoutObject root = ParseLayout(layout);
    SetName(root.name);
    // An OnCreate named here is only bound; it runs at the end of this method.
    ApplyProperties(*this, *this, root, published);
    BuildChildren(*this, *this, root, published);

    std::vector<TControl*> ordered;
    for (const auto& component : components_) {
        auto* control = dynamic_cast<TControl*>(component.get());
        // Takes part only if it sits directly on the form and has a tab order of 0 or more.
        if (control && control->Parent() == this && control->TabOrder() >= 0)
            ordered.push_back(control);
    }
    // Controls with equal tab orders stay in creation order. Orders 2, 0, 1 are sorted to 0, 1, 2
    // and linked in pairs, 0 to 1 and then 1 to 2.
    std::stable_sort(ordered.begin(), ordered.end(), [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1]->Widget(), ordered[i]->Widget());

    // Comes before OnCreate, so that the handler can already use Router, which dereferences
    // router_ unchecked.
    InstallRouter();
    if (OnCreate)
        Dispatch([this] { OnCreate(this); });
}

void TForm::InstallRouter()
{
    // On the form's native window, made now if it does not exist yet. Changing the title bar's
    // buttons may make Qt build the native window anew, so this runs again then and at Show;
    // a filter installed twice is installed once.
    if (!router_)
        router_ = std::make_unique<MouseRouter>(*this);
    // Asking for the id forces Qt to create the native window; without it windowHandle could
    // return null on the next line.
    Widget()->winId();
    Widget()->windowHandle()->installEventFilter(router_.get());
}

void TForm::Changed()
{
    Widget()->setWindowTitle(Caption());
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Window, ToQColor(Color()));
    Widget()->setPalette(palette);
}

// CustomizeWindowHint drops Qt's default buttons, so only the requested ones appear: icons of 3 (1
// + 2) give the system menu, close and minimize, but no maximize. Qt hides a visible window when
// its flags change, so a form on screen needs Show afterwards.
void TForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    Widget()->setWindowFlags(flags);
    // Before the form is built there is no router to carry over; the build installs it.
    if (router_)
        InstallRouter();
}

void TForm::Show()
{
    if (centred_) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // A centred form is centred again at each Show. An 800 by 600 frame in an available
            // area of 1920 by 1040 at the origin goes to (560, 220). Without a screen it stays
            // where it is.
            QRect frame = Widget()->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            Widget()->move(frame.topLeft());
        }
    }
    Widget()->show();
    InstallRouter();
}

void TForm::Close() { Widget()->close(); }

// May create the native window. The value can change when the window is built anew, so callers
// should not keep it.
std::uintptr_t TForm::Handle() const { return std::uintptr_t(Widget()->winId()); }

bool TForm::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("ClientSize")) {
        const auto& size = value.AsList();
        if (size.size() != 2)
            throw rtl::EReadError(QStringLiteral("ClientSize : deux nombres attendus"));
        // The form's width and height are its client size, so the two numbers go straight into the
        // bounds.
        SetBounds(Left(), Top(), size[0].AsInt(), size[1].AsInt());
        return true;
    }
    if (name == QLatin1String("Position")) {
        // Any other position name turns centring off and is not an error.
        centred_ = value.AsName() == QLatin1String("poDesktopCenter");
        return true;
    }
    if (name == QLatin1String("Icon")) {
        const QString path = IconResourcePath(value.AsText());
        if (path.isEmpty())
            throw rtl::EResNotFound(QStringLiteral("Ressource %1 non trouvée").arg(value.AsText()));
        Widget()->setWindowIcon(QIcon(path));
        return true;
    }
    return TWinControl::SetLayoutProperty(name, value);
}

}  // namespace vcl
