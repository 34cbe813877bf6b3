/*
 * Keeps one process-wide table from case-folded identifiers to factories; a mutex guards each
 * access to it.
 */
#include "platform/automation/ole_registry.h"

#include "platform/automation/dispatch/ole_errors.h"

#include <QHash>
#include <mutex>

namespace ole {
namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, ServerFactory> factories;  // by case-folded identifier
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterServer(const QString& progId, ServerFactory factory)
{
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.factories.insert(progId.toCaseFolded(), std::move(factory));
}

void UnregisterServer(const QString& progId)
{
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.factories.remove(progId.toCaseFolded());
}

Variant CreateOleObject(const QString& progId)
{
    // The factory is copied under the lock but runs after its release, so it may take long or use
    // the registry itself without deadlocking on the non-recursive mutex.
    ServerFactory factory;
    {
        Registry& registry = TheRegistry();
        const std::lock_guard<std::mutex> lock(registry.mutex);
        // An unregistered identifier yields an empty function, caught by the test below.
        factory = registry.factories.value(progId.toCaseFolded());
    }
    if (!factory)
        throw EOleSysError(CO_E_CLASSSTRING);
    Variant object = factory();
    if (object.Type() != VarType::Dispatch)
        throw EOleSysError(E_NOINTERFACE);
    return object;
}

}  // namespace ole
