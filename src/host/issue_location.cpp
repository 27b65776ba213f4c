#include "host/issue_location.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "resources/catalogue.h"
#include "platform/dos.h"

#ifndef KIRNA_BIN_TO_DATA
#define KIRNA_BIN_TO_DATA "../share/kirna"
#endif

namespace host {
namespace {

constexpr const char* kResourceName = "KIRNA.EXE";

std::string Thousands(uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// "is 1,000,000 bytes, not 4,698,996; past its end: MOD_SONG_1 (in part), MOD_SONG_2, ..."
std::string SizeWarning(const std::string& path, uint64_t size) {
  std::string line = "kirna: warning: " + path + " is " + Thousands(size) + " bytes, not " +
                     Thousands(kirna::kResourceFileSize);
  std::vector<std::string> past;
  for (const kirna::CatalogueEntry& entry : kirna::ResourceCatalogue) {
    if (entry.kind == kirna::ResourceKind::kPalette) continue;  // read with its picture
    const uint64_t slot =
        entry.length + (entry.kind == kirna::ResourceKind::kPicturePixels ? kirna::kPaletteBytes : 0);
    if (size >= entry.offset + slot) continue;
    past.push_back(std::string(entry.id) + (size > entry.offset ? " (in part)" : ""));
  }
  if (past.empty()) return line + "; the magazine reads only its first " + Thousands(kirna::kResourceFileSize) + "\n";
  line += "; " + std::to_string(past.size()) + " resources lie past its end:";
  for (size_t i = 0; i < past.size(); ++i) line += (i ? ", " : " ") + past[i];
  return line + "\n";
}

std::string Reason(int error) {
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

IssueCheck LocateIssue(const std::string& installed_issue, Options* options) {
  std::string file;  // the host file that answers to KIRNA.EXE; empty: none
  struct stat st {};
  if (!options->issue_path.empty()) {
    if (stat(options->issue_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      options->dos_directory = options->issue_path;
      file = platform::FindInFolder(options->issue_path, kResourceName);
    } else {
      file = options->issue_path;
    }
  } else {
    file = platform::FindInFolder("", kResourceName);
    if (file.empty() && !installed_issue.empty() && access(installed_issue.c_str(), F_OK) == 0) {
      file = installed_issue;
      options->dos_directory = std::filesystem::path(installed_issue).parent_path().string();
    }
  }
  if (file.empty()) return {};  // DOS finds nothing; the magazine says so itself
  options->dos_files[kResourceName] = file;
  if (stat(file.c_str(), &st) != 0) return {};  // gone since; the open fails as it would
  if (!S_ISREG(st.st_mode)) {
    // A folder, a device or a FIFO: not a file the magazine could read its resources
    // from. Never opened here, so a FIFO with no writer cannot hold the run.
    options->dos_files[kResourceName] = "";
    return {};
  }
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IssueCheck{1, "kirna: " + file + " cannot be read: " + Reason(errno) + "\n"};
  close(fd);
  if (uint64_t(st.st_size) != kirna::kResourceFileSize) return IssueCheck{0, SizeWarning(file, uint64_t(st.st_size))};
  return {};
}

std::string InstalledIssuePath() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / KIRNA_BIN_TO_DATA / kResourceName).lexically_normal().string();
}

}  // namespace host
