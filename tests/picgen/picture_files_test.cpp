// Every picture decodes as the packer expects: 640x480, 8 bits per pixel, a 256-entry
// palette in DAC steps, a real spread of colours, and the same bytes every time.
#include <png.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "png_writer.h"

namespace picgen {
namespace {

struct Decoded {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;
};

struct Reader {
  const std::vector<uint8_t>* bytes = nullptr;
  size_t offset = 0;
};

void read_bytes(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (r->offset + length > r->bytes->size()) png_error(png, "truncated");
  std::memcpy(out, r->bytes->data() + r->offset, length);
  r->offset += length;
}

// Decoded with libpng's reader, independently of how the writer was driven.
Decoded decode(const std::vector<uint8_t>& bytes) {
  Decoded d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Reader reader{&bytes, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << "libpng could not decode the picture";
    return {};
  }
  png_set_read_fn(png, &reader, read_bytes);
  png_read_info(png, info);
  d.width = png_get_image_width(png, info);
  d.height = png_get_image_height(png, info);
  d.bit_depth = png_get_bit_depth(png, info);
  d.colour_type = png_get_color_type(png, info);
  png_colorp palette = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &palette, &entries)) d.palette.assign(palette, palette + entries);
  d.pixels.resize(size_t(d.width) * d.height);
  for (png_uint_32 y = 0; y < d.height; ++y) png_read_row(png, d.pixels.data() + size_t(y) * d.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

}  // namespace

// Names the picture in test output rather than dumping its bytes.
void PrintTo(const PictureSpec& spec, std::ostream* os) { *os << spec.id; }

namespace {

class PictureFile : public ::testing::TestWithParam<PictureSpec> {
 protected:
  // Painting takes a fraction of a second, so each picture is painted once per process.
  static const std::vector<uint8_t>& encoded(const PictureSpec& spec) {
    static std::map<std::string, std::vector<uint8_t>> cache;
    auto [it, fresh] = cache.try_emplace(std::string(spec.id));
    if (fresh) it->second = encode_png(render_picture(spec));
    return it->second;
  }
};

TEST_P(PictureFile, DecodesAsAnIndexedPictureWithADacPaletteItUses) {
  Decoded d = decode(encoded(GetParam()));
  EXPECT_EQ(d.width, 640u);
  EXPECT_EQ(d.height, 480u);
  EXPECT_EQ(d.bit_depth, 8);
  EXPECT_EQ(d.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(d.palette.size(), 256u);
  for (size_t i = 0; i < d.palette.size(); ++i) {
    const png_color& c = d.palette[i];
    EXPECT_TRUE(c.red % 4 == 0 && c.green % 4 == 0 && c.blue % 4 == 0)
        << "entry " << i << " = " << int(c.red) << "," << int(c.green) << "," << int(c.blue);
  }
  // A real spread of colours: at least 64 entries used, and they differ from each other.
  std::set<uint8_t> used(d.pixels.begin(), d.pixels.end());
  EXPECT_GE(used.size(), 64u);
  // Used entries should be distinct colours, not one colour many times over.
  std::set<uint32_t> colours;
  for (uint8_t i : used) colours.insert(uint32_t(d.palette[i].red) << 16 | d.palette[i].green << 8 | d.palette[i].blue);
  EXPECT_GE(colours.size(), 64u);
}

TEST_P(PictureFile, PaintsTheSameBytesAgain) {
  EXPECT_EQ(encode_png(render_picture(GetParam())), encoded(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(All, PictureFile, ::testing::ValuesIn(all_pictures()),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(PictureList, NamesTheTenResourcesInIssueOrder) {
  std::vector<std::string> ids;
  for (const PictureSpec& spec : all_pictures()) ids.emplace_back(spec.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"PIC_INTRO_1", "PIC_INTRO_2", "PIC_EXIT", "PIC_GALLERY_1",
                                           "PIC_GALLERY_2", "PIC_GALLERY_3", "PIC_GALLERY_4",
                                           "PIC_GALLERY_5", "PIC_GALLERY_6", "PIC_GALLERY_7"}));
}

}  // namespace
}  // namespace picgen
