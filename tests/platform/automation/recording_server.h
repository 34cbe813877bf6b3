#pragma once
// A recording automation server for the tests: an "Excel.Application"-shaped set of objects
// (application: Visible, Workbooks, Cells; workbooks: Add; workbook: Name) that writes every
// creation, call and destruction into a shared log, in order. A call can be made to fail.
// Header-only, so that the tests of other folders can use it too.

#include "platform/automation/dispatch/dispatch_object.h"
#include "platform/automation/ole_registry.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

struct RecordedCall {
    int object = 0;
    QString objectClass;
    unsigned kind = 0;
    QString member;                    // as the server names it
    std::vector<ole::Variant> args;    // copies: a reference argument keeps its address
    std::vector<float> valuesAtCall;   // per argument: what a float by reference held at the call
};

class CallLog {
public:
    // The log, one line per event:
    //   "create Application#1", "destroy Workbooks#2",
    //   "Application#1 put Cells(int 1, int 2, str intens.moy.)", "Workbooks#2 method|get Add()"
    QStringList lines;
    std::vector<RecordedCall> calls;

    // The call (counted from 0 over all objects) that fails, and how: with a description it is
    // an error the server describes (DISP_E_EXCEPTION), without one a bare code.
    int failingCall = -1;
    ole::HResult failCode = ole::E_FAIL;
    QString failDescription;

    int livingObjects = 0;
    int nextSerial = 1;

    static QString KindText(unsigned kind)
    {
        QStringList parts;
        if (kind & ole::DISPATCH_METHOD)
            parts << QStringLiteral("method");
        if (kind & ole::DISPATCH_PROPERTYGET)
            parts << QStringLiteral("get");
        if (kind & ole::DISPATCH_PROPERTYPUT)
            parts << QStringLiteral("put");
        return parts.join(QLatin1Char('|'));
    }

    static QString ArgText(const ole::Variant& arg, float valueAtCall)
    {
        switch (arg.Type()) {
        case ole::VarType::Empty:
            return QStringLiteral("empty");
        case ole::VarType::Boolean:
            return QStringLiteral("bool %1").arg(arg.BoolVal());
        case ole::VarType::Integer:
            return QStringLiteral("int %1").arg(arg.IntVal());
        case ole::VarType::String:
            return QStringLiteral("str %1").arg(arg.StrVal());
        case ole::VarType::Single:
            return QStringLiteral("float %1").arg(static_cast<double>(arg.FltVal()), 0, 'g', 9);
        case ole::VarType::SingleByRef:
            return QStringLiteral("float& %1").arg(static_cast<double>(valueAtCall), 0, 'g', 9);
        case ole::VarType::Dispatch:
            return QStringLiteral("object");
        }
        return {};
    }
};

class RecordingObject : public ole::DispatchObject {
public:
    RecordingObject(std::shared_ptr<CallLog> log, QString objectClass)
        : DispatchObject(objectClass), log_(std::move(log)), class_(std::move(objectClass)), serial_(log_->nextSerial++)
    {
        ++log_->livingObjects;
        log_->lines << QStringLiteral("create %1").arg(Name());
    }

    ~RecordingObject() override
    {
        --log_->livingObjects;
        log_->lines << QStringLiteral("destroy %1").arg(Name());
    }

    QString Name() const { return QStringLiteral("%1#%2").arg(class_).arg(serial_); }

    // A member that records its calls, then answers with what result() gives (nothing when
    // null) unless the log says this call fails.
    void AddRecordedMember(const QString& name, unsigned kinds, std::function<ole::Variant()> result = {})
    {
        AddMember(name, kinds, [this, name, result](const ole::DispatchCall& call) {
            RecordedCall recorded;
            recorded.object = serial_;
            recorded.objectClass = class_;
            recorded.kind = call.Kind();
            recorded.member = name;
            QStringList args;
            for (std::size_t i = 0; i < call.Count(); ++i) {
                recorded.args.push_back(call[i]);
                const float value = call[i].Type() == ole::VarType::SingleByRef ? *call[i].FltRef() : NAN;
                recorded.valuesAtCall.push_back(value);
                args << CallLog::ArgText(call[i], value);
            }
            const int index = static_cast<int>(log_->calls.size());
            log_->calls.push_back(recorded);
            log_->lines << QStringLiteral("%1 %2 %3(%4)")
                               .arg(Name(), CallLog::KindText(call.Kind()), name, args.join(QStringLiteral(", ")));
            if (index == log_->failingCall) {
                if (log_->failDescription.isEmpty())
                    throw ole::ServerError(log_->failCode);
                throw ole::ServerError(log_->failDescription, log_->failCode);
            }
            if (result)
                call.SetResult(result());
        });
    }

private:
    std::shared_ptr<CallLog> log_;
    QString class_;
    int serial_;
};

// A log (or an expected one) as one text, line by line, for readable comparisons.
inline std::string Text(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

inline ole::Variant NewRecordingWorkbook(const std::shared_ptr<CallLog>& log)
{
    auto* book = new RecordingObject(log, QStringLiteral("Workbook"));
    book->AddRecordedMember(QStringLiteral("Name"), ole::DISPATCH_PROPERTYGET,
                            [] { return ole::Variant("Classeur1"); });
    return ole::Variant(book);
}

inline ole::Variant NewRecordingWorkbooks(const std::shared_ptr<CallLog>& log)
{
    auto* books = new RecordingObject(log, QStringLiteral("Workbooks"));
    books->AddRecordedMember(QStringLiteral("Add"), ole::DISPATCH_METHOD, [log] { return NewRecordingWorkbook(log); });
    return ole::Variant(books);
}

inline ole::Variant NewRecordingApplication(const std::shared_ptr<CallLog>& log)
{
    auto* app = new RecordingObject(log, QStringLiteral("Application"));
    app->AddRecordedMember(QStringLiteral("Visible"), ole::DISPATCH_PROPERTYGET | ole::DISPATCH_PROPERTYPUT,
                           [] { return ole::Variant(true); });
    app->AddRecordedMember(QStringLiteral("Workbooks"), ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET,
                           [log] { return NewRecordingWorkbooks(log); });
    app->AddRecordedMember(QStringLiteral("Cells"), ole::DISPATCH_PROPERTYGET | ole::DISPATCH_PROPERTYPUT);
    return ole::Variant(app);
}

// Registers the recording application under progId; each creation makes a new one.
inline void RegisterRecordingServer(const QString& progId, const std::shared_ptr<CallLog>& log)
{
    ole::RegisterServer(progId, [log] { return NewRecordingApplication(log); });
}

}  // namespace orvtest
