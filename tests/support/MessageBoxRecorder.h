#pragma once
// Installs a message-box handler that records every box instead of showing it, and restores the
// previous handler when it goes out of scope.

#include <mutex>
#include <string>
#include <vector>

#include "util/MessageBox.h"

namespace linkdesk::test {

struct RecordedBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};

class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int result = 1);
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  std::vector<RecordedBox> Boxes() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedBox> boxes_;
  MessageBoxHandler previous_;
};

}  // namespace linkdesk::test
