// orvanel-calc-probe: reads or writes the sheet in view of an office's Calc document over a UNO
// link of its own, for the tests and the benchmark (so that they check what the office holds
// without going through the code they check).
//
//   orvanel-calc-probe read <pipe name> <range, e.g. A1:C3003>
//       one line per cell of the range, row by row: <address> TAB <EMPTY|VALUE|TEXT> TAB <value>
//       (numbers with 17 significant digits)
//   orvanel-calc-probe write <pipe name> <rows>
//       the bare loop: <rows> rows of two number cells, one UNO cell call each, on the sheet
//       looked up once; prints the seconds the loop took
//   orvanel-calc-probe new-sheet <pipe name> <name>
//       adds a sheet and puts it in view
//   orvanel-calc-probe close-window <pipe name> discard
//       closes the document's window as its close box does, its changes discarded (the answer
//       "Don't Save"), and waits until the office no longer has it open

#include <chrono>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdio>
#include <cstdlib>
#include <rtl/bootstrap.hxx>
#include <string>
#include <thread>

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// The bytes are copied into the result before the temporary OString is destroyed; the copy stops
// at the first zero byte.
std::string Utf8(const rtl::OUString& text)
{
    return std::string(rtl::OUStringToOString(text, RTL_TEXTENCODING_UTF8).getStr());
}

// Column letters count in base 26 without a zero digit, hence the "- 1" before each division.
// Index 27 becomes 28: 27 % 26 = 1 gives 'B', 27 / 26 = 1 is left and gives 'A' in front, so the
// name is "AB".
std::string ColumnName(int index)
{
    std::string name;
    for (++index; index > 0; index = (index - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (index - 1) % 26));
    return name;
}

// "A1:C3" -> first column, first row (from 0).
bool ParseStart(const std::string& range, int* column, int* row)
{
    // Only the start is parsed, since the extent comes from the data read. For "AB12:AC20" the
    // letters give 1 * 26 + 2 = 28, so column 27, and atoi stops at the colon, so row 11.
    std::size_t i = 0;
    int c = 0;
    while (i < range.size() && range[i] >= 'A' && range[i] <= 'Z')
        c = c * 26 + (range[i++] - 'A' + 1);
    // Refuses a range with no leading capital letter, such as "a1", or with nothing after the
    // letters.
    if (c == 0 || i >= range.size())
        return false;
    *column = c - 1;
    *row = std::atoi(range.c_str() + i) - 1;
    // atoi gives 0 when no digits follow, which makes the row -1 and the range invalid. Both
    // outputs have been written by then, so use them only when the result is true.
    return *row >= 0;
}

// Both references belong to the same document; SheetInView() and NewSheet() rely on that.
struct DocumentInView {
    Reference<css::sheet::XSpreadsheetDocument> document;
    Reference<css::sheet::XSpreadsheetView> view;  // null when the document has no controller
};

// Tries the current component first, then walks through the open components and takes the first
// spreadsheet document. UNO_QUERY leaves a null reference when an object lacks the interface, so a
// text document, say, is passed over without an exception.
DocumentInView FindDocument(const Reference<css::uno::XComponentContext>& office)
{
    const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(office);
    DocumentInView found;
    found.document.set(desktop->getCurrentComponent(), UNO_QUERY);
    if (!found.document.is()) {
        const Reference<css::container::XEnumeration> all = desktop->getComponents()->createEnumeration();
        while (!found.document.is() && all->hasMoreElements())
            found.document.set(all->nextElement(), UNO_QUERY);
    }
    if (!found.document.is())
        throw css::uno::RuntimeException("no Calc document in this office");
    const Reference<css::frame::XModel> model(found.document, UNO_QUERY_THROW);
    // A plain query, because a document without a controller is allowed here; the view is then
    // null and the callers decide what to do.
    found.view.set(model->getCurrentController(), UNO_QUERY);
    return found;
}

Reference<css::sheet::XSpreadsheet> SheetInView(const DocumentInView& found)
{
    if (found.view.is())
        return found.view->getActiveSheet();
    // With no view there is no active sheet to ask for, so the first sheet stands in.
    const Reference<css::container::XIndexAccess> sheets(found.document->getSheets(), UNO_QUERY_THROW);
    return Reference<css::sheet::XSpreadsheet>(sheets->getByIndex(0), UNO_QUERY_THROW);
}

// A new sheet, put in view (as the user would, clicking its tab).
int NewSheet(const DocumentInView& found, const std::string& name)
{
    const Reference<css::sheet::XSpreadsheets> sheets = found.document->getSheets();
    const Reference<css::container::XIndexAccess> indexed(sheets, UNO_QUERY_THROW);
    // createFromAscii expects plain ASCII, so the sheet name must not hold accented letters.
    const rtl::OUString sheetName = rtl::OUString::createFromAscii(name.c_str());
    // The count of existing sheets is the position after the last one, so the new sheet goes to
    // the end.
    sheets->insertNewByName(sheetName, static_cast<sal_Int16>(indexed->getCount()));
    if (!found.view.is())
        throw css::uno::RuntimeException("the document has no view");
    // Inserting a sheet does not activate it; this call is what brings it into view.
    found.view->setActiveSheet(Reference<css::sheet::XSpreadsheet>(sheets->getByName(sheetName), UNO_QUERY_THROW));
    return 0;
}

bool HasDocument(const Reference<css::frame::XDesktop2>& desktop, const Reference<css::frame::XModel>& model)
{
    const Reference<css::container::XEnumeration> all = desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements())
        if (Reference<css::frame::XModel>(all->nextElement(), UNO_QUERY) == model)
            return true;
    return false;
}

// The close box of a document's window dispatches ".uno:CloseFrame" to its frame; with the
// document unmodified no question is asked.
int CloseWindow(const Reference<css::uno::XComponentContext>& office, const DocumentInView& found)
{
    const Reference<css::frame::XModel> model(found.document, UNO_QUERY_THROW);
    Reference<css::util::XModifiable>(model, UNO_QUERY_THROW)->setModified(false);
    const Reference<css::frame::XFrame> frame = model->getCurrentController()->getFrame();
    css::util::URL url;
    url.Complete = ".uno:CloseFrame";
    css::util::URLTransformer::create(office)->parseStrict(url);
    const Reference<css::frame::XDispatch> dispatch =
        Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW)->queryDispatch(url, "_self", 0);
    if (!dispatch.is())
        throw css::uno::RuntimeException("the frame does not close");
    dispatch->dispatch(url, {});
    const Reference<css::frame::XDesktop2> desktop = css::frame::Desktop::create(office);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (HasDocument(desktop, model)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw css::uno::RuntimeException("the document is still open");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

int Read(const Reference<css::sheet::XSpreadsheet>& sheet, const std::string& range)
{
    int firstColumn = 0;
    int firstRow = 0;
    if (!ParseStart(range, &firstColumn, &firstRow)) {
        std::fprintf(stderr, "bad range %s\n", range.c_str());
        return 2;
    }
    // The whole range comes over in one getDataArray() call, not one call per cell, which matters
    // for thousands of rows.
    const Reference<css::sheet::XCellRangeData> data(
        sheet->getCellRangeByName(rtl::OUString::createFromAscii(range.c_str())), UNO_QUERY_THROW);
    const css::uno::Sequence<css::uno::Sequence<css::uno::Any>> rows = data->getDataArray();
    for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
        for (sal_Int32 c = 0; c < rows[r].getLength(); ++c) {
            const std::string address = ColumnName(firstColumn + c) + std::to_string(firstRow + r + 1);
            const css::uno::Any& value = rows[r][c];
            double number = 0;
            rtl::OUString text;
            // The number is tried first because a text value does not convert to double, so a cell
            // holding the text "123" is still reported as TEXT. An empty string counts as EMPTY.
            // Seventeen significant digits are enough to restore the exact double: 0.1f widened
            // prints as 0.10000000149011612.
            if (value >>= number)
                std::printf("%s\tVALUE\t%.17g\n", address.c_str(), number);
            else if ((value >>= text) && !text.isEmpty())
                std::printf("%s\tTEXT\t%s\n", address.c_str(), Utf8(text).c_str());
            else
                std::printf("%s\tEMPTY\t\n", address.c_str());
        }
    }
    return 0;
}

// Data starts on the second sheet row, leaving the first untouched: r = 3 puts 3 in A5 and 1.5 in
// B5.
int Write(const Reference<css::sheet::XSpreadsheet>& sheet, int rows)
{
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < rows; ++r) {
        sheet->getCellByPosition(0, r + 1)->setValue(r);
        sheet->getCellByPosition(1, r + 1)->setValue(r * 0.5);
    }
    // The time covers the loop alone, not the connection or the search for the document.
    std::printf("%.6f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s read <pipe> <range> | write <pipe> <rows> | new-sheet <pipe> <name> | "
                     "close-window <pipe> discard\n",
                     argv[0]);
        return 2;
    }
    const std::string command = argv[1];
    try {
        rtl::Bootstrap::set("URE_BOOTSTRAP", "vnd.sun.star.pathname:" ORVANEL_OFFICE_PROGRAM_DIR "/fundamentalrc");
        const Reference<css::uno::XComponentContext> local = cppu::defaultBootstrap_InitialComponentContext();
        const Reference<css::connection::XConnection> connection =
            css::connection::Connector::create(local)->connect("pipe,name=" + rtl::OUString::createFromAscii(argv[2]));
        const Reference<css::bridge::XBridge> bridge =
            css::bridge::BridgeFactory::create(local)->createBridge("", "urp", connection, {});
        int result = 2;
        {
            const Reference<css::uno::XComponentContext> office(bridge->getInstance("StarOffice.ComponentContext"),
                                                                UNO_QUERY_THROW);
            const DocumentInView found = FindDocument(office);
            if (command == "read")
                result = Read(SheetInView(found), argv[3]);
            else if (command == "write")
                result = Write(SheetInView(found), std::atoi(argv[3]));
            else if (command == "new-sheet")
                result = NewSheet(found, argv[3]);
            else if (command == "close-window" && std::string(argv[3]) == "discard")
                result = CloseWindow(office, found);
        }
        Reference<css::lang::XComponent>(bridge, UNO_QUERY_THROW)->dispose();
        std::fflush(stdout);
        return result;
    } catch (const css::uno::Exception& e) {
        std::fprintf(stderr, "orvanel-calc-probe: %s\n", Utf8(e.Message).c_str());
        return 1;
    }
}
