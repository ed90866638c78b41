// The references for Osmeric's start-up: a bare Qt program that maps one window with the same
// client size (265 x 118) and does nothing else; with the argument "controls", the window also
// holds a plain line edit and push button where Osmeric has its box and button.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool withControls = argc > 1 && std::strcmp(argv[1], "controls") == 0;
    QWidget window;
    window.setWindowTitle(withControls ? "Bare Qt window with controls" : "Bare Qt window");
    window.resize(265, 118);
    if (withControls) {
        auto* box = new QLineEdit(&window);
        box->setGeometry(8, 40, 249, 19);
        auto* button = new QPushButton("Generate GUID", &window);
        button->setGeometry(88, 80, 97, 25);
    }
    window.show();
    return application.exec();
}
