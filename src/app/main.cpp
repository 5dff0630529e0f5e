// The composition root of the desktop program.

#include "core/Errors.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TradeBook"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TradeBook"));
    auto* label = new QLabel(QStringLiteral("TradeBook"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
