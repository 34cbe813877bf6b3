/*
 * Presents a CalcSession as automation objects whose members are lambdas registered in the
 * constructors. The application hands out a workbooks object, whose Add creates a document and
 * hands out a workbook; each holds the session by shared_ptr, which keeps it alive until the last
 * one goes. Argument counts and most types are checked here, and the session does the work in the
 * office.
 */
#include "platform/spreadsheet/calc_application.h"

namespace calc {
namespace {

bool BooleanArgument(const ole::Variant& value)
{
    // An integer is accepted as well, any value but 0 being true: 1 and -1 both show the windows.
    switch (value.Type()) {
    case ole::VarType::Boolean:
        return value.BoolVal() != ole::VARIANT_FALSE;
    case ole::VarType::Integer:
        return value.IntVal() != 0;
    default:
        throw ole::ServerError(ole::DISP_E_TYPEMISMATCH);
    }
}

int IndexArgument(const ole::Variant& value)
{
    if (value.Type() != ole::VarType::Integer)
        throw ole::ServerError(ole::DISP_E_TYPEMISMATCH);
    return value.IntVal();
}

}  // namespace

CalcApplication::CalcApplication(std::shared_ptr<CalcSession> session)
    : DispatchObject(QStringLiteral("Excel.Application")), session_(std::move(session))
{
    // The lambdas reach the session through this and session_, as the constructor's parameter has
    // been moved from.
    AddMember(QStringLiteral("Visible"), ole::DISPATCH_PROPERTYGET | ole::DISPATCH_PROPERTYPUT,
              [this](const ole::DispatchCall& call) {
                  if (call.IsPut()) {
                      call.ExpectCount(1);
                      session_->SetVisible(BooleanArgument(call.Value()));
                  } else {
                      call.ExpectCount(0);
                      call.SetResult(session_->Visible());
                  }
              });
    AddMember(QStringLiteral("Workbooks"), ole::DISPATCH_METHOD | ole::DISPATCH_PROPERTYGET,
              [this](const ole::DispatchCall& call) {
                  call.ExpectCount(0);
                  call.SetResult(ole::Variant(new CalcWorkbooks(session_)));
              });
    AddMember(QStringLiteral("Cells"), ole::DISPATCH_PROPERTYPUT, [this](const ole::DispatchCall& call) {
        // Row, column and the new value: Cells(2, 3) = x gives call[0] = 2, call[1] = 3 and
        // Value() = x.
        call.ExpectCount(3);
        session_->WriteCell(IndexArgument(call[0]), IndexArgument(call[1]), call.Value());
    });
}

CalcWorkbooks::CalcWorkbooks(std::shared_ptr<CalcSession> session)
    : DispatchObject(QStringLiteral("Excel.Application")), session_(std::move(session))
{
    AddMember(QStringLiteral("Add"), ole::DISPATCH_METHOD, [this](const ole::DispatchCall& call) {
        call.ExpectCount(0);
        session_->AddDocument();
        call.SetResult(ole::Variant(new CalcWorkbook(session_)));
    });
}

CalcWorkbook::CalcWorkbook(std::shared_ptr<CalcSession> session)
    : DispatchObject(QStringLiteral("Excel.Application")), session_(std::move(session))
{
}

}  // namespace calc
