#include "ui/fonts/program_fonts.h"
#include "ui/style/application_style.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS(); // listing needs no display
    }
    // As the program starts.
    tintora::ui::keepOnlyTheProgramsFonts();
    QApplication application(argc, argv);
    tintora::ui::installApplicationStyle();
    return RUN_ALL_TESTS();
}
