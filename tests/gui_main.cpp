// Entry point of the widget tests: one QApplication for all of them, on the offscreen platform
// unless the caller chose another one.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
    // Qt warns without one; a private 0700 folder keeps the output clean.
    const auto dir = std::filesystem::temp_directory_path() / "linkdesk-gui-tests-runtime";
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.string()));
  }
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
