#include "ui/style/application_style.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // listing needs no display
    }
    // Each test makes the program's fonts before Qt reads one
    // (program_fonts_test.cpp), as the program does.
    QApplication application(argc, argv);
    tintora::ui::installApplicationStyle();
    return RUN_ALL_TESTS();
}
