#include "platform/forms/message_box.h"

#include <QMessageBox>

#include "platform/runtime/program.h"

namespace forms {

void MsgBox(const QString& prompt, const QString& title) {
    QMessageBox box(QMessageBox::NoIcon,
                    title.isEmpty() ? QString::fromStdString(rt::ProgramName()) : title, prompt,
                    QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace forms
