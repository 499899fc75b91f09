/*
 * Swaps in a handler that stores each box's text, caption and flags under the mutex and answers
 * every box with the constructor's result; the destructor reinstalls whichever handler was there
 * before.
 */
#include "support/MessageBoxRecorder.h"

namespace linkdesk::test {

MessageBoxRecorder::MessageBoxRecorder(int result) {
  previous_ = SetMessageBoxHandler(
      [this, result](const std::string& text, const std::string& caption, unsigned flags) {
        std::lock_guard lock(mutex_);
        boxes_.push_back({text, caption, flags});
        return result;
      });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHandler(std::move(previous_)); }

std::vector<RecordedBox> MessageBoxRecorder::Boxes() const {
  std::lock_guard lock(mutex_);
  return boxes_;
}

}  // namespace linkdesk::test
