#pragma once
// Things made from files or pixels and kept between rebuilds: a page is
// rebuilt after every change, and reading, inflating or encoding the same
// inputs again each time would be a large part of the rebuild.
//
// TRecentCache is a small cache with the entries used most recently first.
// TFileStamp names a file's content as its path, size and modification time,
// so that a file replaced on disk is read anew.

#include <sys/stat.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace marvique {

// A page holds a few dozen inputs at most, so a list scan is cheaper than
// anything cleverer. `Size` gives an entry's bytes; entries go from the back
// while the total stands above the limit, and one larger than a quarter of
// the limit is not kept.
template <typename Key, typename Value, size_t (*Size)(const Value&)>
class TRecentCache {
 public:
  explicit TRecentCache(size_t limit) : limit_(limit) {}

  std::optional<Value> Find(const Key& key) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {
        entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().second;
      }
    return std::nullopt;
  }

  // The first entry whose value passes `test`, without changing the order.
  template <typename Test>
  std::optional<Value> FindValue(Test test) {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_)
      if (test(entry.second)) return entry.second;
    return std::nullopt;
  }

  void Keep(Key key, Value value) {
    const size_t bytes = Size(value);
    if (bytes > limit_ / 4) return;  // one that large would push out everything else
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) {  // kept meanwhile by another caller: replaced
        bytes_ -= Size(it->second);
        entries_.erase(it);
        break;
      }
    entries_.emplace_front(std::move(key), std::move(value));
    bytes_ += bytes;
    while (bytes_ > limit_) {
      bytes_ -= Size(entries_.back().second);
      entries_.pop_back();
    }
  }

  size_t Bytes() {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    bytes_ = 0;
  }

 private:
  const size_t limit_;
  std::mutex mutex_;
  std::list<std::pair<Key, Value>> entries_;
  size_t bytes_ = 0;
};

// A file's path, size and modification time (to the nanosecond).
struct TFileStamp {
  std::string path;
  off_t size = 0;
  time_t seconds = 0;
  long nanoseconds = 0;
  bool operator==(const TFileStamp&) const = default;

  // The stamp of a regular file that has not changed for two seconds; none
  // for a file that cannot be read or changed more recently, since a further
  // change within the same tick of the file system's clock would leave size
  // and time as they were, and a kept copy would then stand for old content.
  static std::optional<TFileStamp> Settled(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (std::time(nullptr) - status.st_mtim.tv_sec < 2) return std::nullopt;
    return TFileStamp{file.string(), status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
  }
};

}  // namespace marvique
