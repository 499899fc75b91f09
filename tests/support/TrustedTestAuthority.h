#pragma once
// Has the system's HTTP transport trust a test certificate authority while the object lives:
// on Linux through the exchange's extra certificate file, on Windows through the machine's root
// store. The latter needs administrator rights, and Wine's certificate chains take only the
// host's authorities, so a test must look at Trusted() and skip with WhyNot() when it is false.

#include <string>

namespace linkdesk::test {

class TrustedTestAuthority {
 public:
  // caFile: the authority's certificate (PEM).
  explicit TrustedTestAuthority(const std::string& caFile);
  ~TrustedTestAuthority();
  TrustedTestAuthority(const TrustedTestAuthority&) = delete;
  TrustedTestAuthority& operator=(const TrustedTestAuthority&) = delete;

  bool Trusted() const { return whyNot_.empty(); }
  const std::string& WhyNot() const { return whyNot_; }
  // What the exchange's extra certificate file must be for the trust to hold.
  const std::string& ExtraCAFile() const { return extraCAFile_; }

 private:
  std::string extraCAFile_;
  std::string whyNot_;
  void* added_ = nullptr;  // the certificate put into the system's store, if any
};

}  // namespace linkdesk::test
