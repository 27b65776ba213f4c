// A file that is written whole or not at all. The bytes go to a temporary file in the
// target's folder (".NAME.partial.XXXXXX"); every write, the flush to the disk and the close are checked; only when
// all of them went well does the temporary take the target's name (one rename, so a reader
// sees the old file or the new one, never half of one). A failure, or an AtomicFile
// dropped without Commit(), removes the temporary and leaves the target as it was.
// A target that is a link has the file it names replaced (the link stays); a target that
// is not a regular file (a device, a FIFO, /dev/stdout) is simply written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary beside `path`. False, with the reason in error(), when it cannot.
  bool Open(const std::string& path);
  // Appends; after the first failure every call fails and error() says what went wrong.
  bool Write(const void* bytes, size_t count);
  // Writes at `offset` without moving the end (a header filled in afterwards).
  bool WriteAt(uint64_t offset, const void* bytes, size_t count);
  // Flushes to the disk, closes and renames over the target.
  bool Commit();
  // Removes the temporary; the target stays as it was.
  void Abandon();

  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // "cannot write PATH: REASON".
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& what, int error_number);

  int fd_ = -1;
  std::string path_;    // as given, for the messages
  std::string target_;  // what the rename replaces: the file a link names
  std::string temporary_;
  std::string error_;
};

// The whole of `bytes` as the file `path`, atomically. False with the reason in `error`.
bool WriteFileAtomically(const std::string& path, const void* bytes, size_t count, std::string* error);
inline bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
inline bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
  return WriteFileAtomically(path, text.data(), text.size(), error);
}

}  // namespace host
