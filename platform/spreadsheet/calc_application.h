#pragma once
// The automation objects of the "Excel.Application" server, over one CalcSession:
// - the application: "Visible" (get, put: a Boolean), "Workbooks" (a new workbooks object),
//   "Cells" (put, with row, column and value: the cell of the sheet in view of the latest
//   workbook added takes a text, an integer or a single, also by reference; empty clears it);
// - workbooks: "Add" (a new Calc document, which comes into view; returns its workbook);
// - a workbook: no member of its own; it keeps its office linked while it is held.

#include "platform/automation/dispatch/dispatch_object.h"
#include "platform/spreadsheet/calc_session.h"

#include <memory>

namespace calc {

class CalcApplication : public ole::DispatchObject {
public:
    explicit CalcApplication(std::shared_ptr<CalcSession> session);

private:
    std::shared_ptr<CalcSession> session_;
};

class CalcWorkbooks : public ole::DispatchObject {
public:
    explicit CalcWorkbooks(std::shared_ptr<CalcSession> session);

private:
    std::shared_ptr<CalcSession> session_;
};

class CalcWorkbook : public ole::DispatchObject {
public:
    explicit CalcWorkbook(std::shared_ptr<CalcSession> session);

private:
    std::shared_ptr<CalcSession> session_;
};

}  // namespace calc
