/*
 * Gives the top-level window its title and a starting size, not a fixed one.
 */
#include "app/MainWindow.h"

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Plankora"));
    resize(1024, 700);
}
