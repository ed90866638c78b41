#include "platform/forms/message_box.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMessageBox>

#include "platform/runtime/program.h"

namespace forms {

void MsgBox(const QString& prompt, const QString& title, const QString& detail) {
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QString::fromStdString(rt::ProgramName()) : title, prompt,
                    QMessageBox::Ok);
    box.setInformativeText(detail);
    box.setDefaultButton(QMessageBox::Ok);
    // Some desktop styles put a picture on standard buttons; this box shows text alone.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.exec();
}

}  // namespace forms
