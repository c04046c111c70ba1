#pragma once

#include "platform/ui/QtWnd.h"

#include <QApplication>
#include <QCoreApplication>

#include <gtest/gtest.h>

// One application object for the whole test program, as the program has.
class UiTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QApplication::instance())
        {
            static int argc = 1;
            static char name[] = "test_ui";
            static char* argv[] = {name, nullptr};
            m_app = new QApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

// Registered once for the test program by whichever test file includes this first.
inline ::testing::Environment* const g_uiTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new UiTestEnvironment);

// Delivers every message posted so far.
inline void DeliverPostedMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
