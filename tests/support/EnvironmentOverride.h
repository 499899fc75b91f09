#pragma once
// Sets or removes one environment variable for the lifetime of the object and restores the
// previous state afterwards. Tests run one per process, so changing the environment is safe.

#include <cstdlib>
#include <optional>
#include <string>

namespace linkdesk::test {

class EnvironmentOverride {
 public:
  // Value nullopt removes the variable.
  EnvironmentOverride(std::string name, const std::optional<std::string>& value)
      : name_(std::move(name)) {
    if (const char* previous = std::getenv(name_.c_str())) previous_ = previous;
    if (value) {
      setenv(name_.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ~EnvironmentOverride() {
    if (previous_) {
      setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace linkdesk::test
