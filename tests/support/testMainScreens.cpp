// Test entry for the main window on screens of the sizes planners have: a QApplication on the
// offscreen platform with the screens of the configuration file, side by side.
#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VIEWER_SCREENS_CONFIG);
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
