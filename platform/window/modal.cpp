#include "platform/window/modal.h"

#include "platform/window/mouse_router.h"

#include <QTimer>

namespace vcl {
namespace {

ModalAnswerer& Answerer()
{
    static ModalAnswerer answerer;
    return answerer;
}

int& RunCount()
{
    static int count = 0;
    return count;
}

}  // namespace

int ModalRunCount() { return RunCount(); }

ModalAnswerer SetModalAnswerer(ModalAnswerer answerer)
{
    std::swap(Answerer(), answerer);
    return answerer;
}

int ExecModal(QDialog& dialog)
{
    ++RunCount();
    // The box takes the mouse: the button's release will go to the box, not to the control
    // that held the mouse.
    CancelMouseCapture();
    if (ModalAnswerer answerer = Answerer()) {
        // Answered from inside the dialog's own modal loop, once it is shown.
        QTimer::singleShot(0, &dialog, [&dialog, answerer] { answerer(dialog); });
    }
    return dialog.exec();
}

}  // namespace vcl
