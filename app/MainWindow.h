#pragma once

#include <QMainWindow>

// The program's top-level window; the full frame with command bars and tabs grows here.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
};
