#include "app/MainWindow.h"

#include <QApplication>
#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledAndClosesCleanly)
{
    int argc = 1;
    char name[] = "test_app";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plankora"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
}
