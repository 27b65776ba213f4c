/*
 * Gives the end-to-end tests a way to run the program through the shell and load what it leaves on
 * disk. The constructor lays out the directory, a run writes its output there, and the readers
 * then open dumps by relative name. The current directory is therefore the state they share, and a
 * shot can be read only after the run that takes it.
 */
#include "kirna_run.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/cp437.h"

namespace testing_support {

KirnaDirectory::KirnaDirectory(Contents contents) {
  if (contents == Contents::kTestCard) std::filesystem::create_symlink(KIRNA_TEST_CARD, dir_.path() / "KIRNA.EXE");
  if (contents == Contents::kDemoIssue) std::filesystem::create_symlink(KIRNA_DEMO_ISSUE, dir_.path() / "KIRNA.EXE");
  if (contents == Contents::kNothing) {
    // A copy of the program with no installed issue beside it to fall back on.
    std::filesystem::create_directories(dir_.path() / "bin");
    std::filesystem::copy_file(KIRNA_BINARY, dir_.path() / "bin" / "kirna");
    binary_ = (dir_.path() / "bin" / "kirna").string();
  }
}

int KirnaDirectory::Run(const std::string& args, std::string* out, std::string* err) {
  const std::string command = binary_ + " " + args + " >stdout.txt 2>stderr.txt";
  const int raw = std::system(command.c_str());
  // A null destination is skipped, so callers can ignore either stream.
  auto read = [](const char* path, std::string* into) {
    if (!into) return;
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    *into = s.str();
  };
  read("stdout.txt", out);
  read("stderr.txt", err);
  // -1 means the shell could not be started or did not exit normally, so it never equals an
  // expected status such as 0 or 124.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

int KirnaDirectory::RunScript(const std::string& script, const std::string& extra_args) {
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before the program starts.
  std::ofstream("script.txt") << script;
  return Run("--headless --script script.txt --out . nosb " + extra_args);
}

Shot ReadShot(const std::string& name) {
  Shot shot;
  std::ifstream txt(name + ".txt");
  // A missing dump fails the test but still returns a shot with no rows, so callers check the row
  // count before indexing.
  EXPECT_TRUE(txt.good()) << "no shot " << name;
  for (std::string line; std::getline(txt, line);) shot.rows.push_back(line);
  std::ifstream json(name + ".json");
  if (json) shot.state = nlohmann::json::parse(json);
  return shot;
}

Image ReadPng(const std::string& path) {
  Image image;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
  // The format must be set before the size is computed: at 3 bytes a pixel, 720x400 needs 864000
  // bytes.
  png.format = PNG_FORMAT_RGB;
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return Image{};
  }
  image.width = int(png.width);
  image.height = int(png.height);
  return image;
}

std::vector<uint8_t> CardBytes(uint32_t offset, uint32_t length) {
  std::ifstream in(KIRNA_TEST_CARD, std::ios::binary);
  in.seekg(offset);
  std::vector<uint8_t> bytes(length);
  in.read(reinterpret_cast<char*>(bytes.data()), length);
  return bytes;
}

std::string Utf8Of(const std::vector<uint8_t>& cp437) {
  std::string out;
  for (uint8_t c : cp437) out += platform::Cp437ToUtf8(c);
  return out;
}

}  // namespace testing_support
