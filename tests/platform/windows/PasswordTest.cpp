#include <gtest/gtest.h>

#include "settings/PasswordProtector.h"
#include "settings/TSettings.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

TEST(WindowsPasswordTest, OnlyWhatThisUserProtectedComesBack) {
  const std::unique_ptr<PasswordProtector> protector = UserPasswordProtector();
  for (const std::string& plain :
       {std::string("secret"), std::string("p\xc3\xa4ss w\xd0\xb6rd \"'=&"),
        std::string(300, 'x')}) {
    const std::string stored = protector->Protect(plain);
    EXPECT_EQ(stored.find(plain), std::string::npos);
    EXPECT_EQ(protector->Unprotect(stored), plain);
  }
  // Damaged text, text that is no base64 and the Linux form (a version byte, nonce and
  // ciphertext) are no password of this user.
  // The damage hits the ciphertext and its check sum at the end of the blob.
  std::string damaged = protector->Protect("secret");
  char& hit = damaged[damaged.size() - 8];
  hit = hit == 'A' ? 'B' : 'A';
  for (const std::string& stored :
       {damaged, std::string("not base64 at all!"), std::string(""),
        std::string("AWzH0K1x1P3aZ0tQnS4Tg7qG4s1Jg9qL2Ybq8sVQw3b8b0xjZq4sJmJ0l3Kx")}) {
    EXPECT_EQ(protector->Unprotect(stored), std::nullopt) << stored;
  }
}

TEST(WindowsPasswordTest, SettingsStoreThePasswordOnlyProtected) {
  test::TempDir dir;
  test::MessageBoxRecorder boxes;
  {
    TSettings settings;
    settings.Server = "192.0.2.10";
    settings.User = "studio";
    settings.Pass = "on air";
    settings.Save(dir.Path());
  }
  const std::string text = test::ReadFile(dir.File("settings.ini"));
  EXPECT_NE(text.find("  PassProtected = "), std::string::npos) << text;
  EXPECT_EQ(text.find("on air"), std::string::npos) << text;

  TSettings read;
  read.Read(dir.Path());
  EXPECT_EQ(read.Pass, "on air");
  EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace linkdesk
