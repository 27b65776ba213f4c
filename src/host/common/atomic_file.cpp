#include "host/common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// The mode a new file of this user gets (0666 less the umask), read without changing it
// for longer than the two calls take.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Fail(const std::string& what, int error_number) {
  if (error_.empty()) error_ = what + " " + path_ + ": " + std::strerror(error_number);
  Abandon();
  return false;
}

bool AtomicFile::Open(const std::string& path) {
  Abandon();
  path_ = path;
  target_ = path;
  error_.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device, a FIFO, /dev/stdout: there is nothing to replace, only to write to.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return Fail("cannot write", errno);
    return true;
  }
  // A link to a file: the file it names is replaced, and the link stays a link.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target_ = real;
    std::free(real);
  }
  // ".NAME.partial.XXXXXX" in the target's folder: the rename stays on one file system,
  // and a temporary that a crash left behind says what it was.
  const size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  temporary_ = folder + "." + name + ".partial.XXXXXX";
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    temporary_.clear();
    return Fail("cannot write", errno);
  }
  ::fchmod(fd_, NewFileMode());
  return true;
}

bool AtomicFile::Write(const void* bytes, size_t count) {
  if (fd_ < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::write(fd_, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot write", n < 0 ? errno : ENOSPC);
    p += n;
    count -= size_t(n);
  }
  return true;
}

bool AtomicFile::WriteAt(uint64_t offset, const void* bytes, size_t count) {
  if (fd_ < 0) return false;
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t n = ::pwrite(fd_, p, count, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot write", n < 0 ? errno : ENOSPC);
    p += n;
    count -= size_t(n);
    offset += uint64_t(n);
  }
  return true;
}

bool AtomicFile::Commit() {
  if (fd_ < 0) return false;
  if (temporary_.empty()) {  // written in place: a device or a FIFO, which may not sync
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail("cannot write", errno);
    return true;
  }
  if (::fsync(fd_) != 0) return Fail("cannot write", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return Fail("cannot write", e);
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return Fail("cannot write", e);
  }
  temporary_.clear();
  return true;
}

void AtomicFile::Abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t count, std::string* error) {
  AtomicFile file;
  if (file.Open(path) && file.Write(bytes, count) && file.Commit()) return true;
  *error = file.error();
  return false;
}

}  // namespace host
