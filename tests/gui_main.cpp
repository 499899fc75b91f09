// Entry point of the widget tests: one QApplication for all of them, on the offscreen platform
// unless the caller chose another one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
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
  // The layouts are checked in the style and font of Debian's offscreen platform: Fusion and DejaVu
  // Sans. Offscreen on Windows would take the plain Windows style, and under Wine it lists no font
  // of its folder, so the Windows build adds the family from the folder it is given.
  QApplication::setStyle(QStringLiteral("Fusion"));
#ifdef LINKDESK_TEST_FONT_DIR
  const QDir fonts(QStringLiteral(LINKDESK_TEST_FONT_DIR));
  for (const QString& file : fonts.entryList({QStringLiteral("DejaVuSans*.ttf")}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(file));
#endif
  QFont font = QApplication::font();
  font.setFamily(QStringLiteral("DejaVu Sans"));
  QApplication::setFont(font);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
