/*
 * Supplies the pieces needed to assemble or take apart a resource file: its readable header block,
 * the source folder for a kind of resource, and whole-file input and output that throws
 * runtime_error on failure.
 */
#include "resfile/layout.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/common/atomic_file.h"

namespace kirna::layout {

std::vector<uint8_t> HeaderBlock(std::string_view purpose) {
  // The offsets are literal text, not derived from kContentStart, so a change of layout has to be
  // repeated here.
  std::string text =
      "KIRNA resource file.\r\n"
      "The content lies behind this header at fixed offsets, from byte 46064 to the end of\r\n"
      "the file at byte 4698996, without a directory: the program finds every picture,\r\n"
      "module, article, text screen and font through its built-in catalogue.\r\n";
  text += "Contents: ";
  text += purpose;
  text += "\r\n\x1A";  // end-of-file mark for DOS TYPE
  // The block starts as zeros at full size and the text is copied over its front, so the text,
  // purpose included, has to fit in kContentStart bytes.
  std::vector<uint8_t> block(kContentStart, 0);
  std::copy(text.begin(), text.end(), block.begin());
  return block;
}

const char* SourceFolder(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::kPicturePixels:
    case ResourceKind::kPalette: return "pictures";
    case ResourceKind::kModule: return "songs";
    case ResourceKind::kArticle: return "articles";
    case ResourceKind::kTextScreen: return "screens";
    case ResourceKind::kFont: return "fonts";
  }
  // Reached only by a value that no case names.
  return "";
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!host::WriteFileAtomically(path.string(), bytes, &error)) throw std::runtime_error(error);
}

}  // namespace kirna::layout
