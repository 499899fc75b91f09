#include "vsthost/InstanceTable.h"

namespace linkdesk::vsthost {

uint32_t TInstanceTable::Add(std::shared_ptr<TVstInstance> Instance) {
  std::lock_guard<std::mutex> lock(FLock);
  do {
    ++FLast;
  } while (FLast == 0 || FInstances.count(FLast) != 0);
  FInstances.emplace(FLast, std::move(Instance));
  return FLast;
}

std::shared_ptr<TVstInstance> TInstanceTable::Find(uint32_t Handle) const {
  std::lock_guard<std::mutex> lock(FLock);
  auto found = FInstances.find(Handle);
  return found != FInstances.end() ? found->second : nullptr;
}

std::shared_ptr<TVstInstance> TInstanceTable::Take(uint32_t Handle) {
  std::lock_guard<std::mutex> lock(FLock);
  auto found = FInstances.find(Handle);
  if (found == FInstances.end()) return nullptr;
  std::shared_ptr<TVstInstance> instance = std::move(found->second);
  FInstances.erase(found);
  return instance;
}

}  // namespace linkdesk::vsthost
