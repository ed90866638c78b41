#include "platform/forms/message_pump.h"

#include <QCoreApplication>

#include "platform/runtime/program.h"

namespace forms {

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    rt::LeaveIfEnded();
}

}  // namespace forms
