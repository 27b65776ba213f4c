/*
 * Serves INT 21h for the emulated program: host files behind DOS handles, text output, memory
 * blocks and exit. Service picks the call from AH, and most calls leave an error value that
 * becomes carry and AX at the end. The memory calls keep no list on the host side; they read and
 * rewrite control blocks in emulated memory, so the chain must stay walkable from arena_start_.
 * Each of them holds an ArenaOpen for its whole walk, and Coalesce relies on its caller for that.
 */
#include "platform/dos.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>

#include "platform/arena_poisoning.h"
#include "platform/cp437.h"
#include "platform/pc.h"

namespace platform {
namespace {

constexpr int kErrorFileNotFound = 2;
constexpr int kErrorTooManyFiles = 4;
constexpr int kErrorAccessDenied = 5;
constexpr int kErrorInvalidHandle = 6;
constexpr int kErrorArenaTrashed = 7;
constexpr int kErrorNoMemory = 8;
constexpr int kErrorBadBlock = 9;

// The size leaves out the control block's own paragraph, so the next control block sits at segment
// + size + 1. Owner 0 marks free memory.
struct Mcb {
  uint8_t type;  // 'M' another follows, 'Z' the last
  uint16_t owner;
  uint16_t size;
};

// DOS opens files only: a folder, a FIFO or a device under the name is not a file by
// that name. The open never waits (a FIFO with no writer would block a plain open); the
// type is checked on the open descriptor, so nothing can swap the file in between.
int OpenRegularFile(const std::string& path, std::FILE** file) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == EACCES || errno == EPERM ? kErrorAccessDenied : kErrorFileNotFound;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kErrorFileNotFound;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  *file = ::fdopen(fd, "rb");
  if (!*file) {
    ::close(fd);
    return kErrorFileNotFound;
  }
  return 0;
}

// The fields are packed from the start of the paragraph: type at byte 0, owner at 1, size at 3.
Mcb ReadMcb(const Pc& pc, uint16_t segment) {
  const uint32_t a = uint32_t(segment) << 4;
  return Mcb{pc.Peek8(a), pc.Peek16(a + 1), pc.Peek16(a + 3)};
}

void WriteMcb(Pc& pc, uint16_t segment, Mcb m) {
  const uint32_t a = uint32_t(segment) << 4;
  pc.Poke8(a, m.type);
  pc.Poke16(a + 1, m.owner);
  pc.Poke16(a + 3, m.size);
}

}  // namespace

class Dos::ArenaOpen {
 public:
  explicit ArenaOpen(const Dos& dos) : dos_(dos) {
    // Only the outermost holder changes the poisoning. Allocate calls LargestFree, which opens the
    // arena again; without the count the inner destructor would close it under the outer one.
    if (dos_.arena_open_++ == 0) UnpoisonArena(dos_.pc_, dos_.arena_start_, kTopOfMemory);
  }
  ~ArenaOpen() {
    if (--dos_.arena_open_ == 0) PoisonArena(dos_.pc_, dos_.arena_start_, kTopOfMemory);
  }
  ArenaOpen(const ArenaOpen&) = delete;
  ArenaOpen& operator=(const ArenaOpen&) = delete;

 private:
  const Dos& dos_;
};

Dos::Dos(Pc& pc, uint16_t psp_segment) : pc_(pc), arena_start_(uint16_t(psp_segment - 1)) {
  // One block, owned by the program, holding everything up to the top of memory.
  ArenaOpen open(*this);
  // With the prefix at 1000h the control block lies at 0FFFh and gives 9000h paragraphs, so the
  // block ends exactly at A000h.
  WriteMcb(pc, arena_start_, Mcb{'Z', psp_segment, uint16_t(kTopOfMemory - psp_segment)});
  pc.WriteVector(0x21, pc.InstallBiosRoutine([this](Regs& r) { Service(r); }));
}

Dos::~Dos() {
  for (auto& [handle, file] : files_) std::fclose(file);
  UnpoisonArena(pc_, arena_start_, kTopOfMemory);  // the host memory goes back whole
}

// Joins neighbouring free blocks. The second control block becomes ordinary memory, hence the + 1:
// free blocks of 4 and 5 paragraphs make one of 10.
void Dos::Coalesce() {
  uint16_t seg = arena_start_;
  for (;;) {
    Mcb m = ReadMcb(pc_, seg);
    if (m.type == 'Z') return;
    const uint16_t next = uint16_t(seg + m.size + 1);
    const Mcb n = ReadMcb(pc_, next);
    if (m.owner == 0 && n.owner == 0) {
      m.size = uint16_t(m.size + n.size + 1);
      m.type = n.type;
      WriteMcb(pc_, seg, m);
      // Stay on this block, since a third free one may follow.
      continue;
    }
    seg = next;
  }
}

uint16_t Dos::LargestFree() const {
  ArenaOpen open(*this);
  uint16_t largest = 0;
  for (uint16_t seg = arena_start_;;) {
    const Mcb m = ReadMcb(pc_, seg);
    if (m.type != 'M' && m.type != 'Z') return largest;
    if (m.owner == 0) largest = std::max(largest, m.size);
    if (m.type == 'Z') return largest;
    seg = uint16_t(seg + m.size + 1);
  }
}

uint16_t Dos::BlockParagraphs(uint16_t segment) const {
  ArenaOpen open(*this);
  return ReadMcb(pc_, uint16_t(segment - 1)).size;
}

// First fit from the bottom of the arena. *segment is written only on success, *largest only with
// kErrorNoMemory.
int Dos::Allocate(uint16_t paragraphs, uint16_t* segment, uint16_t* largest) {
  ArenaOpen open(*this);
  Coalesce();
  for (uint16_t seg = arena_start_;;) {
    Mcb m = ReadMcb(pc_, seg);
    if (m.type != 'M' && m.type != 'Z') return kErrorArenaTrashed;
    if (m.owner == 0 && m.size >= paragraphs) {
      if (m.size > paragraphs) {  // split: the rest stays free behind the new block
        // A free block of 100 paragraphs asked for 30 leaves a control block at seg + 31 with 69
        // behind it. The rest inherits the old type, so a 'Z' moves along to the new end of the
        // chain.
        WriteMcb(pc_, uint16_t(seg + paragraphs + 1),
                 Mcb{m.type, 0, uint16_t(m.size - paragraphs - 1)});
        m.type = 'M';
      }
      m.owner = pc_.psp_segment();
      m.size = paragraphs;
      WriteMcb(pc_, seg, m);
      *segment = uint16_t(seg + 1);
      return 0;
    }
    if (m.type == 'Z') break;
    seg = uint16_t(seg + m.size + 1);
  }
  *largest = LargestFree();
  return kErrorNoMemory;
}

int Dos::Free(uint16_t segment) {
  ArenaOpen open(*this);
  const uint16_t mcb = uint16_t(segment - 1);
  for (uint16_t seg = arena_start_;;) {  // only a block of the chain can be freed
    Mcb m = ReadMcb(pc_, seg);
    if (seg == mcb) {
      if (m.owner == 0) return kErrorBadBlock;
      m.owner = 0;
      WriteMcb(pc_, seg, m);
      Coalesce();
      return 0;
    }
    if (m.type != 'M') return kErrorBadBlock;
    seg = uint16_t(seg + m.size + 1);
  }
}

int Dos::Resize(uint16_t segment, uint16_t paragraphs, uint16_t* largest) {
  ArenaOpen open(*this);
  // Merging first turns all free space right behind the block into a single neighbour, so growing
  // needs to look at one control block only.
  Coalesce();
  const uint16_t mcb_seg = uint16_t(segment - 1);
  Mcb m = ReadMcb(pc_, mcb_seg);
  if ((m.type != 'M' && m.type != 'Z') || m.owner == 0) return kErrorBadBlock;
  if (paragraphs <= m.size) {
    if (paragraphs < m.size) {
      // Shrinking 9000h paragraphs at segment 1000h to 1000h puts a free control block at 2000h
      // with size 7FFFh, which still ends at A000h.
      WriteMcb(pc_, uint16_t(segment + paragraphs), Mcb{m.type, 0, uint16_t(m.size - paragraphs - 1)});
      m.type = 'M';
      m.size = paragraphs;
      WriteMcb(pc_, mcb_seg, m);
      Coalesce();
    }
    return 0;
  }
  // Growing: only into a free block right behind.
  uint32_t available = m.size;
  if (m.type == 'M') {
    const Mcb n = ReadMcb(pc_, uint16_t(segment + m.size));
    // Taking the neighbour also gains its control block: 10 paragraphs with 5 free behind can grow
    // to 16. Growing to 12 then leaves a rest of 4, one for the new control block and 3 of free
    // memory.
    if (n.owner == 0) available += n.size + 1u;
    if (paragraphs <= available) {
      const uint32_t rest = available - paragraphs;
      if (rest > 0) {
        WriteMcb(pc_, uint16_t(segment + paragraphs), Mcb{n.type, 0, uint16_t(rest - 1)});
        m.type = 'M';
      } else {
        // Nothing is left over: the neighbour's control block disappears, and if it was the last,
        // this block becomes the last.
        m.type = n.type;
      }
      m.size = paragraphs;
      WriteMcb(pc_, mcb_seg, m);
      return 0;
    }
  }
  *largest = uint16_t(available);
  return kErrorNoMemory;
}

std::string FindInFolder(const std::string& folder, const std::string& dos_name) {
  std::string found;
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      if (strcasecmp(e->d_name, dos_name.c_str()) == 0) {
        found = e->d_name;
        if (found == dos_name) break;  // an exact match wins over a case-folded one
      }
    }
    closedir(dir);
  }
  if (found.empty() || folder.empty()) return found;
  return folder + "/" + found;
}

std::string Dos::HostPathFor(const std::string& dos_name) const {
  // Names are looked up in the current directory only, case-insensitively as DOS would;
  // a name that reaches into another directory is not found.
  if (dos_name.empty() || dos_name.find_first_of("/\\:") != std::string::npos || dos_name == "." ||
      dos_name == "..")
    return {};
  const PcConfig& config = pc_.config();
  std::string upper = dos_name;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  // Mapped names go before the folder, and their keys must be in upper case to be found.
  if (auto it = config.files_by_name.find(upper); it != config.files_by_name.end()) return it->second;
  return FindInFolder(config.current_directory, dos_name);
}

void Dos::Print(uint32_t address) {
  std::string utf8;
  // The count ends the loop after 64 KiB when no '$' turns up.
  for (uint32_t a = address, n = 0; n < 0x10000; ++a, ++n) {
    const uint8_t c = pc_.Peek8(a);
    if (c == '$') break;
    Regs tty;
    tty.ax = uint16_t(0x0E00 | c);
    pc_.Int(0x10, tty);  // to the screen at the BIOS cursor
    if (c == '\r') continue;
    // Line feed, tab, bell and backspace stay control characters. Carriage return has gone to the
    // screen only, so CR LF becomes a plain newline in the host's text.
    utf8 += (c == '\n' || c == '\t' || c == 7 || c == 8) ? std::string(1, char(c)) : Cp437ToUtf8(c);
  }
  pc_.host().ConsoleOutput(utf8);
}

void Dos::Service(Regs& r) {
  const uint32_t ds_dx = (uint32_t(r.ds) << 4) + r.dx;
  uint16_t largest = 0, segment = 0;
  int error = 0;
  switch (r.ah()) {
    case 0x09:
      Print(ds_dx);
      r.set_al('$');
      return;
    case 0x3D: {  // open
      std::string name;
      for (uint32_t a = ds_dx; name.size() < 128 && pc_.Peek8(a); ++a) name += char(pc_.Peek8(a));
      const std::string path = HostPathFor(name);
      std::FILE* f = nullptr;
      error = path.empty() ? kErrorFileNotFound : OpenRegularFile(path, &f);
      if (error) {
        // nothing opened
      } else if (files_.size() >= 15) {
        std::fclose(f);
        error = kErrorTooManyFiles;
      } else {
        while (files_.count(next_handle_)) ++next_handle_;
        files_[next_handle_] = f;
        r.ax = next_handle_++;
      }
      break;
    }
    case 0x3E: {  // close
      auto it = files_.find(r.bx);
      if (it == files_.end()) {
        error = kErrorInvalidHandle;
      } else {
        std::fclose(it->second);
        files_.erase(it);
        // Restarting the search at 5 makes the next open take the lowest free handle: with 5, 6
        // and 7 open, closing 6 gives 6 again.
        next_handle_ = 5;
      }
      break;
    }
    case 0x3F: {  // read
      auto it = files_.find(r.bx);
      if (it == files_.end()) {
        error = kErrorInvalidHandle;
        break;
      }
      // Read into a bounce buffer so a transfer never runs past the end of memory.
      std::vector<uint8_t> buffer(r.cx);
      const size_t got = std::fread(buffer.data(), 1, buffer.size(), it->second);
      // At the end of the file AX is 0 with carry clear, which is how the program notices it.
      r.ax = uint16_t(pc_.CopyIn(ds_dx, buffer.data(), uint32_t(got)));
      break;
    }
    case 0x42: {  // seek
      auto it = files_.find(r.bx);
      if (it == files_.end()) {
        error = kErrorInvalidHandle;
        break;
      }
      const long offset = long((uint32_t(r.cx) << 16) | r.dx);
      const int whence = r.al() == 0 ? SEEK_SET : r.al() == 1 ? SEEK_CUR : SEEK_END;
      // CX:DX is unsigned from the start of the file but signed otherwise: FFFFh:FFF6h moves back
      // 10 bytes.
      if (std::fseek(it->second, r.al() == 0 ? offset : long(int32_t(offset)), whence) != 0) {
        error = 0x19;  // seek error
        break;
      }
      const long pos = std::ftell(it->second);
      r.dx = uint16_t(uint32_t(pos) >> 16);
      r.ax = uint16_t(pos & 0xFFFF);
      break;
    }
    case 0x48:
      error = Allocate(r.bx, &segment, &largest);
      if (error == 0) r.ax = segment;
      else r.bx = largest;
      break;
    case 0x49:
      error = Free(r.es);
      break;
    case 0x4A:
      error = Resize(r.es, r.bx, &largest);
      if (error) r.bx = largest;
      break;
    case 0x4C:
      // The exception unwinds through Pc::Int, so control does not return to the program after the
      // call.
      throw ProgramExit{r.al()};
    default:
      return;
  }
  r.carry = error != 0;
  if (error) r.ax = uint16_t(error);
}

}  // namespace platform
