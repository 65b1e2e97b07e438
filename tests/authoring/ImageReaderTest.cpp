// Reading pictures: JPEG decoding and encoding, the frame header scan and the
// completeness walk, PNG with transparency, every BMP form, and damaged or
// lying files, which must raise EImageError naming the file.

#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/ImageReader.h"
#include "tests/authoring/ImageTestSupport.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using ::testing::HasSubstr;

// Each quadrant's centre is within `tolerance` of its colour.
void ExpectQuadrants(const TImageBuffer& p, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br,
                     int tolerance) {
  // Samples the centre of each quadrant at the quarter points of the size; for Sample's 48 x 32
  // these are (12,8), (36,8), (12,24) and (36,24), given in the same order as the tl, tr, bl, br
  // colours.
  struct Spot {
    int32_t x, y;
    uint32_t rgb;
  } spots[] = {{p.Width() / 4, p.Height() / 4, tl},
               {p.Width() * 3 / 4, p.Height() / 4, tr},
               {p.Width() / 4, p.Height() * 3 / 4, bl},
               {p.Width() * 3 / 4, p.Height() * 3 / 4, br}};
  // `tolerance` applies only to the colour channels, which lossy decoding may shift; alpha must be
  // exactly 255 at every spot.
  for (const Spot& s : spots) {
    TSWFRGBARec got = p.Pixel(s.x, s.y), want = Rgb(s.rgb);
    EXPECT_NEAR(got.R, want.R, tolerance) << "at " << s.x << "," << s.y;
    EXPECT_NEAR(got.G, want.G, tolerance) << "at " << s.x << "," << s.y;
    EXPECT_NEAR(got.B, want.B, tolerance) << "at " << s.x << "," << s.y;
    EXPECT_EQ(got.A, 255);
  }
}

// Built once on first use and shared by every test below; its four colours are the ones each
// ExpectQuadrants call here passes, top-left, top-right, bottom-left, bottom-right.
const TImageBuffer& Sample() {
  static const TImageBuffer picture = Quadrants(48, 32, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020);
  return picture;
}

// ---------------------------------------------------------------- JPEG

TEST(ImageJPEG, EncodesAndDecodesBaselineAndProgressivePictures) {
  // Both JPEG encodings must give the same header fields apart from Progressive, and decode to the
  // same quadrant colours.
  for (bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    // Quality 95 keeps the lossy error inside the tolerance of 10 used below.
    std::vector<uint8_t> jpeg = EncodeJPEG(Sample(), 95, progressive);
    TJPEGHeader header = ReadJPEGHeader(jpeg, "sample");
    EXPECT_EQ(header.Width, 48);
    EXPECT_EQ(header.Height, 32);
    EXPECT_EQ(header.Components, 3);
    EXPECT_EQ(header.Progressive, progressive);
    // The header scan knows only baseline and extended frame headers.
    EXPECT_EQ(ScanJPEGSize(jpeg), (progressive ? TImageSize{} : TImageSize{48, 32}));
    // ASSERT rather than EXPECT, so a wrong size stops here before ExpectQuadrants reads pixels at
    // quarter points of that size.
    TImageBuffer decoded = DecodeJPEG(jpeg, "sample");
    ASSERT_EQ(decoded.Size(), (TImageSize{48, 32}));
    ExpectQuadrants(decoded, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 10);
  }
  // Quality chooses the size; the alpha channel is not encoded.
  TImageBuffer photo = MakePicture(64, 64, [](int32_t x, int32_t y) {
    // x and y run 0..63, so x * 4 and y * 4 reach at most 252 and stay within a byte; the alpha
    // varies with x, but the decoded JPEG must still show no transparency.
    return TSWFRGBARec{uint8_t(x * 4), uint8_t((x * y) % 256), uint8_t(y * 4), uint8_t(x)};
  });
  // The same picture at a lower quality must take fewer bytes.
  EXPECT_LT(EncodeJPEG(photo, 20).size(), EncodeJPEG(photo, 90).size());
  EXPECT_FALSE(DecodeJPEG(EncodeJPEG(photo, 90), "photo").HasTransparency());
  // An empty buffer is refused with EImageError rather than encoded.
  EXPECT_THROW(EncodeJPEG(TImageBuffer(), 75), EImageError);
}

// Builds variants of one baseline JPEG by inserting bytes just after its first two bytes, so they
// come before the encoder's own segments.
TEST(ImageJPEG, HeaderScanWalksSegmentsAndStopsWhereTheDataIsNotAMarker) {
  std::vector<uint8_t> jpeg = EncodeJPEG(Sample(), 80);
  // Returns a new vector with the first two bytes, then `inserted`, then the rest of the original;
  // `jpeg` itself is left unchanged.
  auto with = [&](std::vector<uint8_t> inserted) {
    std::vector<uint8_t> d(jpeg.begin(), jpeg.begin() + 2);
    d.insert(d.end(), inserted.begin(), inserted.end());
    d.insert(d.end(), jpeg.begin() + 2, jpeg.end());
    return d;
  };
  // An application segment holding FF C0 inside it, then a standalone marker
  // and fill bytes: the scan skips them all.
  EXPECT_EQ(
      ScanJPEGSize(with({0xFF, 0xE1, 0x00, 0x08, 0xFF, 0xC0, 0x00, 0x01, 0x02, 0x03, 0xFF, 0xD3, 0xFF})),
      (TImageSize{48, 32}));
  // A byte that is not FF where a marker should be ends the scan without a size.
  EXPECT_EQ(ScanJPEGSize(with({0x00})), TImageSize{});
  // Dropping the first two bytes removes the start marker, so the scan must give the empty size.
  EXPECT_EQ(ScanJPEGSize(std::vector<uint8_t>(jpeg.begin() + 2, jpeg.end())), TImageSize{});  // no FF D8
  // Only the first 30 bytes are kept, which ends the data in the middle of a segment.
  EXPECT_EQ(ScanJPEGSize(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 30)),
            TImageSize{});  // cut in a segment
  // An extended (C1) frame header counts as well.
  std::vector<uint8_t> extended = jpeg;
  // The bound i + 1 < size keeps the read of extended[i + 1] inside the vector.
  for (size_t i = 0; i + 1 < extended.size(); ++i)
    if (extended[i] == 0xFF && extended[i + 1] == 0xC0) {
      // Only the first FF C0 pair is rewritten; the break leaves the rest of the file untouched.
      extended[i + 1] = 0xC1;
      break;
    }
  EXPECT_EQ(ScanJPEGSize(extended), (TImageSize{48, 32}));
}

// For each mode a whole file passes the completeness walk and a cut one fails it, and decoding the
// cut bytes must name the source and say it is truncated.
TEST(ImageJPEG, TruncatedOrForeignDataIsRefusedWithTheSourceNamed) {
  TempDir dir("image-jpeg-bad");
  for (bool progressive : {false, true}) {
    std::vector<uint8_t> jpeg = EncodeJPEG(Sample(), 90, progressive);
    WriteBytes(dir / "whole.jpg", jpeg);
    EXPECT_TRUE(JPEGFileIsComplete(dir / "whole.jpg"));
    // Keeps two thirds of the bytes, rounded down; e.g. 900 bytes keep 600. The cast gives the
    // iterator offset a signed type.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() * 2 / 3));
    WriteBytes(dir / "cut.jpg", cut);
    EXPECT_FALSE(JPEGFileIsComplete(dir / "cut.jpg"));
    // The message of the EImageError raised inside the lambda is what gets checked.
    std::string message = ImageErrorOf([&] { DecodeJPEG(cut, "cut.jpg"); });
    EXPECT_THAT(message, HasSubstr("cut.jpg: "));
    EXPECT_THAT(message, HasSubstr("truncated"));
  }
  // PNG bytes under a name ending in .jpg: the decoder goes by content, not by the name it is
  // given.
  std::vector<uint8_t> png = EncodePng(Sample());
  std::string message = ImageErrorOf([&] { DecodeJPEG(png, "really.png.jpg"); });
  EXPECT_THAT(message, HasSubstr("really.png.jpg: not a readable JPEG picture"));
  // An empty buffer must raise EImageError too.
  EXPECT_THROW(DecodeJPEG({}, "empty"), EImageError);
  // For a missing file the message carries the full path, not only the file name.
  EXPECT_THAT(ImageErrorOf([&] { JPEGFileIsComplete(dir / "absent.jpg"); }),
              HasSubstr((dir / "absent.jpg").string() + ": file not found"));
}

// ---------------------------------------------------------------- PNG

TEST(ImagePNG, DecodesColoursAndTransparencyExactly) {
  // 5 x 4 pixels; column 0 has alpha 0 and the other columns have 60 * y + 15, i.e. 15, 75, 135
  // and 195, so every pixel is partly or fully transparent.
  TImageBuffer picture = MakePicture(5, 4, [](int32_t x, int32_t y) {
    return TSWFRGBARec{uint8_t(x * 60), uint8_t(y * 80), uint8_t(200 - x * 10),
                       uint8_t(x == 0 ? 0 : 60 * y + 15)};
  });
  // The pixels go through EncodePng and back before they are compared.
  TImageBuffer decoded = DecodePNG(EncodePng(picture), "rgba.png");
  // Colours of fully transparent pixels carry no meaning; compare the rest.
  ASSERT_EQ(decoded.Size(), picture.Size());
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      TSWFRGBARec got = decoded.Pixel(x, y), want = picture.Pixel(x, y);
      EXPECT_EQ(got.A, want.A);
      if (want.A == 255) {
        EXPECT_EQ(got, want) << x << "," << y;
      }
    }
  // At least one pixel has alpha below 255, so the decoded buffer must report transparency.
  EXPECT_TRUE(decoded.HasTransparency());
  // With the second argument true, the expected top-left pixel has all three channels at 0xE0, the
  // red of Sample's top-left colour, and is opaque.
  TImageBuffer grey = DecodePNG(EncodePng(Sample(), true), "grey.png");
  EXPECT_EQ(grey.Pixel(0, 0), (TSWFRGBARec{0xE0, 0xE0, 0xE0, 255}));
  EXPECT_FALSE(grey.HasTransparency());
}

// Every case must be refused with a message that starts with its name followed by ": not a".
TEST(ImagePNG, BrokenChunksAndCutFilesAreRefused) {
  std::vector<uint8_t> png = EncodePng(Sample());
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
  };
  std::vector<Case> cases;
  std::vector<uint8_t> badData = png;
  // PngChunkData gives the offset of a chunk's data in the file.
  badData[PngChunkData(png, "IDAT") + 3] ^= 0x5A;  // the chunk's CRC no longer matches
  cases.push_back({"idat-crc.png", badData});
  std::vector<uint8_t> badHeader = png;
  // IHDR data holds width (4 bytes), height (4), bit depth (1), then colour type, so offset 9 is
  // the colour type.
  badHeader[PngChunkData(png, "IHDR") + 9] = 7;  // colour type 7 does not exist
  cases.push_back({"ihdr.png", badHeader});
  std::vector<uint8_t> badLength = png;
  // A chunk is laid out as length (4 bytes), type (4), then data, so data - 8 is the first, most
  // significant byte of the big-endian length; 0x7F there makes the length at least 0x7F000000.
  badLength[PngChunkData(png, "IDAT") - 8] = 0x7F;  // a chunk length far past the end
  cases.push_back({"length.png", badLength});
  cases.push_back(
      {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2))});
  // A valid JPEG passed to the PNG decoder.
  cases.push_back({"jpeg.png", EncodeJPEG(Sample(), 80)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message = ImageErrorOf([&] { DecodePNG(c.data, c.name); });
    EXPECT_THAT(message, HasSubstr(std::string(c.name) + ": not a"));
  }
}

// ---------------------------------------------------------------- BMP

std::vector<TBMPColor> Palette(std::initializer_list<uint32_t> rgbs) {
  // Splits each 0xRRGGBB into its bytes, lowest first, one entry per colour, with the fourth byte
  // 0; e.g. 0x102030 gives 0x30, 0x20, 0x10, 0.
  std::vector<TBMPColor> p;
  for (uint32_t c : rgbs) p.push_back({uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0});
  return p;
}

// Each case writes a BMP with MakeBmp, reads it back, and compares every pixel, top row first,
// with the case's expected colour; the sizes and bit depth must also come back as written.
TEST(ImageBMP, ReadsEveryDepthHeaderFormAndRowOrder) {
  // Keeps the top 5 bits of each channel and packs red into bits 10..14, green into 5..9 and blue
  // into 0..4; e.g. blue 0x33 keeps 0x33 >> 3 = 6.
  auto bits555 = [](uint32_t rgb) {
    return ((rgb >> 19) & 31) << 10 | ((rgb >> 11) & 31) << 5 | ((rgb >> 3) & 31);
  };
  // As bits555, but green keeps 6 bits ((rgb >> 10) & 63) in bits 5..10, and red moves to bits
  // 11..15.
  auto bits565 = [](uint32_t rgb) {
    return ((rgb >> 19) & 31) << 11 | ((rgb >> 10) & 63) << 5 | ((rgb >> 3) & 31);
  };
  // A colour cut to 5 bits a channel (green: `greenBits`) and spread back over 0..255.
  auto spread = [](uint32_t rgb, int greenBits) {
    auto channel = [](uint32_t v, int bits) {
      // Drops the low bits and scales back to 0..255 with rounding; e.g. v = 0x33 at 5 bits: cut =
      // 6, max = 31, (6 * 255 + 15) / 31 = 49.
      uint32_t max = (1u << bits) - 1, cut = v >> (8 - bits);
      return (cut * 255 + max / 2) / max;
    };
    return channel(rgb >> 16 & 255, 5) << 16 | channel(rgb >> 8 & 255, greenBits) << 8 |
           channel(rgb & 255, 5);
  };
  // A 16-entry table whose colours rampColour turns back into 0xRRGGBB for comparison.
  const std::vector<TBMPColor> ramp = RampPalette(16);
  auto rampColour = [&](uint32_t i) {
    return uint32_t{ramp[i].Red} << 16 | uint32_t{ramp[i].Green} << 8 | ramp[i].Blue;
  };
  struct Case {
    const char* name;
    BmpSpec spec;
    std::function<uint32_t(int32_t, int32_t)> colour;  // 0xRRGGBB expected at (x, y), y from the top
  };
  // A checkerboard of the two 1-bit table entries.
  auto index1 = [](int32_t x, int32_t y) { return uint32_t((x + y) % 2); };
  // Indexes 0..15, which fit the 16-entry ramp at both 4 and 8 bits.
  auto index4 = [](int32_t x, int32_t y) { return uint32_t((x + 3 * y) % 16); };
  // Widths here are at most 4, so red x * 40 stays at or below 120 and green y * 50 at or below
  // 150; blue is always 0x33.
  auto rgb24 = [](int32_t x, int32_t y) { return uint32_t(x * 40) << 16 | uint32_t(y * 50) << 8 | 0x33; };
  std::vector<Case> cases;
  {
    BmpSpec s;
    s.width = 11;
    s.height = 3;
    s.bitsPerPixel = 1;
    s.palette = Palette({0x102030, 0xC86432});
    s.pixel = index1;
    // Eleven 1-bit pixels do not fill whole bytes, so the reader must ignore the spare bits at
    // each row's end.
    cases.push_back({"1-bit", s, [&](int32_t x, int32_t y) { return index1(x, y) ? 0xC86432u : 0x102030u; }});
  }
  {
    BmpSpec s;
    s.width = 5;
    s.height = 3;
    s.bitsPerPixel = 4;
    s.palette = ramp;
    s.pixel = index4;
    cases.push_back({"4-bit", s, [&](int32_t x, int32_t y) { return rampColour(index4(x, y)); }});
    // Case holds BmpSpec by value, so the case pushed above keeps the default header size; only
    // later cases get the 12-byte header.
    s.headerSize = 12;
    cases.push_back(
        {"4-bit, 12-byte header", s, [&](int32_t x, int32_t y) { return rampColour(index4(x, y)); }});
  }
  {
    BmpSpec s;
    s.width = 7;
    s.height = 4;
    s.bitsPerPixel = 8;
    s.palette = ramp;
    // A table of 16 entries where 8 bits would allow 256.
    s.colorsUsed = 16;
    s.pixel = index4;
    cases.push_back(
        {"8-bit, 16 colours used", s, [&](int32_t x, int32_t y) { return rampColour(index4(x, y)); }});
    // Same pixels stored with the rows in top-down order; the expected colours do not change.
    s.topDown = true;
    cases.push_back({"8-bit top-down", s, [&](int32_t x, int32_t y) { return rampColour(index4(x, y)); }});
  }
  {
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitsPerPixel = 16;
    s.pixel = [&](int32_t x, int32_t y) { return bits555(rgb24(x, y)); };
    // Without masks, 16 bits means 5 bits for each channel, so the expected colours are those
    // channels spread back over 0..255.
    cases.push_back({"16-bit 5-5-5", s, [&](int32_t x, int32_t y) { return spread(rgb24(x, y), 5); }});
    // Compression 3 is the BMP bit-field form, where `masks` give the red, green and blue bits.
    s.compression = 3;
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.pixel = [&](int32_t x, int32_t y) { return bits565(rgb24(x, y)); };
    cases.push_back({"16-bit 5-6-5 masks", s, [&](int32_t x, int32_t y) { return spread(rgb24(x, y), 6); }});
  }
  {
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitsPerPixel = 24;
    s.pixel = rgb24;
    cases.push_back({"24-bit", s, rgb24});
    s.topDown = true;
    cases.push_back({"24-bit top-down", s, rgb24});
    s.topDown = false;
    s.headerSize = 12;
    cases.push_back({"24-bit, 12-byte header", s, rgb24});
    s.headerSize = 124;
    cases.push_back({"24-bit, 124-byte header", s, rgb24});
  }
  {
    BmpSpec s;
    s.width = 4;
    s.height = 3;
    s.bitsPerPixel = 32;
    s.pixel = [&](int32_t x, int32_t y) { return 0x77000000u | rgb24(x, y); };
    cases.push_back({"32-bit", s, rgb24});
    // Masks in a 108-byte header: red in the top byte, blue in the second.
    s.headerSize = 108;
    s.compression = 3;
    s.masks = {0xFF000000, 0x00FF0000, 0x0000FF00};
    s.pixel = [&](int32_t x, int32_t y) {
      uint32_t c = rgb24(x, y);
      // Moves red from bits 16..23 to 24..31, green to 16..23 and blue to 8..15, matching the
      // three masks.
      return (c >> 16) << 24 | ((c >> 8) & 0xFF) << 16 | (c & 0xFF) << 8;
    };
    cases.push_back({"32-bit masks", s, rgb24});
  }
  {
    // Run-length 8-bit, 5 x 3 from the bottom row up: a run cut at the row
    // end, a literal, a move, and the end of the picture.
    BmpSpec s;
    s.width = 5;
    s.height = 3;
    s.bitsPerPixel = 8;
    s.compression = 1;
    s.palette = ramp;
    s.colorsUsed = 16;
    s.rleData = {7, 2, 0, 0,                    // bottom row: 2 2 2 2 2 (the run of 7 is cut)
                 0, 3, 4, 5, 6, 0, 1, 9, 0, 0,  // middle row: 4 5 6 9 0
                 0, 2, 2, 0, 1, 7, 0, 1};       // top row: move right 2, then 7, rest stays 0
    // Listed top row first because `colour` counts y from the top, so the file's first (bottom)
    // row is last here.
    const uint32_t rows[3][5] = {{0, 0, 7, 0, 0}, {4, 5, 6, 9, 0}, {2, 2, 2, 2, 2}};
    // `rows` is captured by value, so the lambda still holds the table after this block ends.
    cases.push_back({"RLE8", s, [&, rows](int32_t x, int32_t y) { return rampColour(rows[y][x]); }});
    // Run-length 4-bit: runs alternate the two halves of their byte.
    BmpSpec f = s;
    f.bitsPerPixel = 4;
    f.compression = 2;
    // The run of 5 with 0x12 gives 1 2 1 2 1; the literal of 3 uses the nibbles of 0x34 and 0x50;
    // the run of 2 with 0xFF gives 15 15, and 0 1 ends the picture.
    f.rleData = {5, 0x12, 0,    0,           // bottom row: 1 2 1 2 1
                 0, 3,    0x34, 0x50, 0, 0,  // middle row: 3 4 5 0 0 (literal padded to even)
                 2, 0xFF, 0,    1};          // top row: 15 15 0 0 0
    const uint32_t rows4[3][5] = {{15, 15, 0, 0, 0}, {3, 4, 5, 0, 0}, {1, 2, 1, 2, 1}};
    cases.push_back({"RLE4", f, [&, rows4](int32_t x, int32_t y) { return rampColour(rows4[y][x]); }});
  }
  TempDir dir("image-bmp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One file per case, named after it.
    fs::path file = dir / (std::string(c.name) + ".bmp");
    WriteBytes(file, MakeBmp(c.spec));
    TBMPReader bmp;
    bmp.LoadFromFile(file);
    EXPECT_EQ(bmp.Width(), c.spec.width);
    EXPECT_EQ(bmp.Height(), c.spec.height);
    EXPECT_EQ(bmp.BitsPerPixel(), c.spec.bitsPerPixel);
    TImageBuffer picture = bmp.ToImage();
    for (int32_t y = 0; y < c.spec.height; ++y)
      for (int32_t x = 0; x < c.spec.width; ++x) {
        TSWFRGBARec p = picture.Pixel(x, y);
        // ASSERT returns from the test body, so the first wrong pixel also ends the remaining
        // cases.
        ASSERT_EQ(RgbOf(p), c.colour(x, y)) << "pixel " << x << "," << y;
        ASSERT_EQ(p.A, 255);
      }
    // Row 0 is the bottom row whatever the file's order.
    EXPECT_EQ(RgbOf(bmp.Color(0, 0)), c.colour(0, c.spec.height - 1));
    // Reading the same file through LoadPicture, chosen by its .bmp extension, must give an
    // identical buffer.
    EXPECT_EQ(LoadPicture(file), picture);
  }
}

// Pixels use only table entries 3 and 7, so CountColors must shrink the table to those two and
// renumber the pixels 0 and 1.
TEST(ImageBMP, ColourTableAlphaAndColourCounting) {
  BmpSpec s;
  s.width = 5;
  s.height = 2;
  s.bitsPerPixel = 8;
  // Even columns use entry 3 and odd columns entry 7.
  s.pixel = [](int32_t x, int32_t) { return x % 2 ? 7u : 3u; };
  struct Case {
    const char* name;
    std::vector<uint8_t> reserved;  // of entries 0..9
    int transparent;                // before counting
    uint8_t reservedAfter;          // entry 3's reserved byte after loading
  } cases[] = {
      {"all zero: opaque", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, 255},
      {"mixed: the first zero entry is transparent", {255, 255, 0, 255, 255, 255, 255, 0, 255, 255}, 2, 255},
      {"no zero: as stored", {255, 255, 255, 128, 255, 255, 255, 255, 255, 255}, -1, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebuilt for each case because the loop writes reserved bytes into it.
    s.palette = RampPalette(10);
    s.colorsUsed = 10;
    for (size_t i = 0; i < 10; ++i) s.palette[i].Reserved = c.reserved[i];
    TBMPReader bmp;
    bmp.LoadFromStream(MakeBmp(s), c.name);
    // Before counting: all-zero reserved bytes mean an opaque table, a mix makes the first zero
    // entry (index 2) transparent, and no zeros keep the table as stored.
    EXPECT_EQ(bmp.TransparentIndex, c.transparent);
    EXPECT_EQ(bmp.ColorTable()[3].Reserved, c.reservedAfter);
    // Counting compacts the table, so the lines below see the two used entries at indexes 0 and 1.
    EXPECT_EQ(bmp.CountColors(), 2);
    // Entries 3 and 7 remain, in their order, and the pixels follow them.
    EXPECT_EQ(bmp.ColorTable()[0].Red, s.palette[3].Red);
    EXPECT_EQ(bmp.ColorTable()[1].Red, s.palette[7].Red);
    EXPECT_EQ(bmp.Index(0, 0), 0);
    EXPECT_EQ(bmp.Index(1, 0), 1);
    EXPECT_EQ(bmp.TransparentIndex, -1);  // entry 2 is used by no pixel
  }
  // 1 bit: one colour while every pixel is 0.
  BmpSpec one;
  one.width = 9;
  one.height = 2;
  one.bitsPerPixel = 1;
  one.palette = Palette({0x000000, 0xFFFFFF});
  TBMPReader bmp;
  bmp.LoadFromStream(MakeBmp(one));
  // A 1-bit table has two entries, but only one is used while all pixels are 0.
  EXPECT_EQ(bmp.CountColors(), 1);
  EXPECT_EQ(bmp.ColorTable()[1].Reserved, 255);  // 1- and 4-bit tables are opaque
  // Sets only (8, 1), the last pixel of the second row, to entry 1.
  one.pixel = [](int32_t x, int32_t y) { return uint32_t(x == 8 && y == 1); };
  // The same reader is loaded again, and its counts must come from the new file.
  bmp.LoadFromStream(MakeBmp(one));
  EXPECT_EQ(bmp.CountColors(), 2);
  // 24 bits: distinct pixel values.
  BmpSpec deep;
  deep.width = 4;
  deep.height = 2;
  // Columns 0..1 get 0 and columns 2..3 get 0x010203, so two distinct values.
  deep.pixel = [](int32_t x, int32_t) { return uint32_t(x / 2) * 0x010203; };
  bmp.LoadFromStream(MakeBmp(deep));
  EXPECT_EQ(bmp.CountColors(), 2);
}

// Each case takes the valid 6 x 4 24-bit file, changes a spec field or the written bytes, and
// expects an error that names the file and gives the cause.
TEST(ImageBMP, LyingHeadersAndDamagedFilesAreRefusedWithTheFileNamed) {
  BmpSpec good;
  good.width = 6;
  good.height = 4;
  good.bitsPerPixel = 24;
  good.pixel = [](int32_t x, int32_t y) { return uint32_t(x * y * 1000); };
  struct Case {
    const char* name;
    std::function<void(BmpSpec&)> spec;                // a lying or odd field
    std::function<void(std::vector<uint8_t>&)> bytes;  // damage to the written file
    const char* says;
  };
  // Writes v little-endian at offset `at`; BMP stores its header fields this way.
  auto u32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  const Case cases[] = {
      {"signature", nullptr, [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "no BM signature"},
      {"tiny", nullptr, [](std::vector<uint8_t>& b) { b.resize(10); }, "holds only 10 bytes"},
      {"header size", [](BmpSpec& s) { s.headerSize = 99; }, nullptr, "information header size 99"},
      {"header past the end", nullptr, [](std::vector<uint8_t>& b) { b.resize(30); }, "runs past the end"},
      {"offset past the end", [](BmpSpec& s) { s.dataOffsetAdjust = 100000; }, nullptr, "pixel data offset"},
      {"offset inside the header", [](BmpSpec& s) { s.dataOffsetAdjust = -20; }, nullptr,
       "pixel data offset"},
      {"pixels missing", [](BmpSpec& s) { s.cutPixelBytes = 30; }, nullptr, "pixel data ends after"},
      {"huge size", nullptr,
       [&](std::vector<uint8_t>& b) {
         // Offsets 18 and 22 are the width and height after the 14-byte file header and the 4-byte
         // header size, so the picture claims 100000 x 100000.
         u32(b, 18, 100000);
         u32(b, 22, 100000);
       },
       "mega-pixels"},
      {"zero width", nullptr, [&](std::vector<uint8_t>& b) { u32(b, 18, 0); }, "size 0 x 4"},
      {"bit depth", nullptr, [](std::vector<uint8_t>& b) { b[28] = 7; }, "7 bits per pixel"},
      {"compression", nullptr, [&](std::vector<uint8_t>& b) { u32(b, 30, 4); }, "JPEG data inside"},
      {"run-length at 24 bits", nullptr, [&](std::vector<uint8_t>& b) { u32(b, 30, 1); },
       "does not go with 24 bits"},
      {"colours",
       [&](BmpSpec& s) {
         s.bitsPerPixel = 8;
         // More than the 256 colours that 8 bits can address.
         s.colorsUsed = 1000;
         s.pixel = [](int32_t, int32_t) { return 0u; };
       },
       nullptr, "1000 colours"},
      {"table over pixels",
       [&](BmpSpec& s) {
         s.bitsPerPixel = 8;
         s.palette = RampPalette(4);
         s.pixel = [](int32_t, int32_t) { return 0u; };
       },
       nullptr, "overlaps the pixel data"},
      {"16-bit mask",
       [&](BmpSpec& s) {
         s.bitsPerPixel = 16;
         s.compression = 3;
         // Red's mask 0x1F0000 has bits above bit 15.
         s.masks = {0x1F0000, 0x3E0, 0x1F};
       },
       nullptr, "reaches past the 16 bits"},
      {"run-length literal cut",
       [](BmpSpec& s) {
         s.bitsPerPixel = 8;
         s.compression = 1;
         s.palette = RampPalette(256);
         // A literal of 5 pixels with only 2 bytes after it.
         s.rleData = {0, 5, 1, 2};
       },
       nullptr, "ends inside a run"},
      {"run-length top-down",
       [](BmpSpec& s) {
         s.bitsPerPixel = 8;
         s.compression = 1;
         s.topDown = true;
         s.palette = RampPalette(256);
         s.rleData = {0, 1};
       },
       nullptr, "cannot be stored top-down"},
  };
  TempDir dir("image-bmp-bad");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh copy of `good`; a null spec or bytes function leaves that step
    // out.
    BmpSpec spec = good;
    if (c.spec) c.spec(spec);
    std::vector<uint8_t> bytes = MakeBmp(spec);
    if (c.bytes) c.bytes(bytes);
    fs::path file = dir / (std::string(c.name) + ".bmp");
    WriteBytes(file, bytes);
    TBMPReader bmp;
    std::string message = ImageErrorOf([&] { bmp.LoadFromFile(file); });
    EXPECT_THAT(message, HasSubstr(file.string() + ": "));
    EXPECT_THAT(message, HasSubstr(c.says));
    EXPECT_EQ(bmp.Width(), 0) << "a failed load leaves the reader empty";
  }
  // Only the padding of the last row may be missing.
  BmpSpec padless = good;
  // Each row is 18 bytes of pixels padded to 20.
  padless.cutPixelBytes = 2;  // 6 pixels of 3 bytes: 2 bytes of padding per row
  TBMPReader bmp;
  bmp.LoadFromStream(MakeBmp(padless));
  // Pixel (5, 3) should be 5 * 3 * 1000 = 15000, which fits in the 24 bits.
  EXPECT_EQ(RgbOf(bmp.ToImage().Pixel(5, 3)), 15000u);
  // The same reader, after a successful load, still reports a missing file by its path.
  EXPECT_THAT(ImageErrorOf([&] { bmp.LoadFromFile(dir / "absent.bmp"); }),
              HasSubstr((dir / "absent.bmp").string() + ": file not found"));
}

// Damaged copies of good files (bytes changed, files cut) either read or raise
// EImageError; nothing else escapes and nothing crashes.
TEST(ImageReader, DamagedFilesReadOrRaiseImageErrors) {
  // Good BMPs of several forms, each damaged anew in every round.
  std::vector<std::pair<const char*, std::vector<uint8_t>>> bmps;
  BmpSpec s;
  s.width = 9;
  s.height = 5;
  s.bitsPerPixel = 8;
  s.palette = RampPalette(16);
  s.colorsUsed = 16;
  s.pixel = [](int32_t x, int32_t y) { return uint32_t(x + y) % 16; };
  bmps.push_back({"8-bit", MakeBmp(s)});
  s.compression = 1;
  // The same run-length bytes are read as 8-bit runs here and as 4-bit runs for the RLE4 file
  // below.
  s.rleData = {3, 1, 0, 4, 1, 2, 3, 4, 0, 0, 0, 2, 1, 1, 2, 5, 0, 0, 9, 7, 0, 1};
  bmps.push_back({"RLE8", MakeBmp(s)});
  s.bitsPerPixel = 4;
  s.compression = 2;
  bmps.push_back({"RLE4", MakeBmp(s)});
  BmpSpec m;
  m.width = 7;
  m.height = 3;
  m.bitsPerPixel = 16;
  m.compression = 3;
  m.masks = {0xF800, 0x07E0, 0x001F};
  bmps.push_back({"16-bit masks", MakeBmp(m)});
  // Compression 0 here, so the masks left over from the 16-bit case do not apply to this 24-bit
  // file.
  m.headerSize = 12;
  m.bitsPerPixel = 24;
  m.compression = 0;
  bmps.push_back({"12-byte header", MakeBmp(m)});
  std::vector<uint8_t> jpeg = EncodeJPEG(Sample(), 80), progressive = EncodeJPEG(Sample(), 80, true);
  std::vector<uint8_t> png = EncodePng(Sample());

  // A fixed seed makes every run apply the same damage, so a failure can be repeated.
  std::mt19937 random(20240601);
  auto damaged = [&](const std::vector<uint8_t>& good) {
    std::vector<uint8_t> bad = good;
    // One time in four the copy is cut to a random length below its size, possibly to zero, before
    // bytes are changed.
    if (random() % 4 == 0) bad.resize(random() % bad.size());
    // One to four bytes are overwritten; a new value may equal the old one, and an empty copy is
    // left as it is.
    int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips && !bad.empty(); ++i)
      bad[random() % bad.size()] = static_cast<uint8_t>(random());
    return bad;
  };
  int refused = 0;
  // An EImageError counts as a refusal, any other std::exception fails the test, and exceptions
  // not derived from std::exception are not caught here.
  auto expectReadOrImageError = [&](auto&& read) {
    try {
      read();
    } catch (const EImageError&) {
      ++refused;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an EImageError: " << e.what();
    }
  };
  for (int round = 0; round < 120; ++round) {
    for (const auto& [name, bytes] : bmps) {
      std::vector<uint8_t> bad = damaged(bytes);
      expectReadOrImageError([&] {
        TBMPReader bmp;
        bmp.LoadFromStream(bad, name);
        // Above 1 << 20 (1048576) pixels the damaged size is accepted but not walked, to keep the
        // test quick.
        if (int64_t{bmp.Width()} * bmp.Height() > 1 << 20) return;  // valid, but slow to walk
        bmp.CountColors();
        bmp.ToImage();
      });
    }
    for (const auto* good : {&jpeg, &progressive}) {
      std::vector<uint8_t> bad = damaged(*good);
      expectReadOrImageError([&] { DecodeJPEG(bad, "damaged.jpg"); });
      // Called outside the handler, so any exception it throws on damaged data fails the test.
      ScanJPEGSize(bad);
    }
    std::vector<uint8_t> bad = damaged(png);
    expectReadOrImageError([&] { DecodePNG(bad, "damaged.png"); });
  }
  // 120 rounds of 5 BMPs, 2 JPEGs and 1 PNG make 960 attempts; more than 120 must be refused.
  EXPECT_GT(refused, 120) << "the damage should often be found";
}

// ---------------------------------------------------------------- by extension

TEST(ImageReader, LoadPictureChoosesTheDecoderByExtension) {
  TempDir dir("image-load");
  // Mixed-case extensions check that the choice of decoder ignores letter case.
  WriteBytes(dir / "a.JPG", EncodeJPEG(Sample(), 95));
  WriteBytes(dir / "b.jpeg", EncodeJPEG(Sample(), 95, true));
  WriteBytes(dir / "c.Png", EncodePng(Sample()));
  BmpSpec bmp;
  bmp.width = 48;
  bmp.height = 32;
  // Copies Sample's colours into a BMP so all four files can be checked with the same quadrants.
  bmp.pixel = [](int32_t x, int32_t y) { return RgbOf(Sample().Pixel(x, y)); };
  WriteBytes(dir / "d.bmp", MakeBmp(bmp));
  for (const char* name : {"a.JPG", "b.jpeg", "c.Png", "d.bmp"}) {
    SCOPED_TRACE(name);
    ExpectQuadrants(LoadPicture(dir / name), 0xE02020, 0x20C040, 0x2040E0, 0xF0E020, 10);
  }
  WriteBytes(dir / "e.gif", {'G', 'I', 'F'});
  // An unsupported extension gives this exact message, without the file's path.
  EXPECT_EQ(ImageErrorOf([&] { LoadPicture(dir / "e.gif"); }), "Image format \"GIF\" not supported!");
  EXPECT_THAT(ImageErrorOf([&] { LoadPicture(dir / "missing.png"); }),
              HasSubstr("missing.png: file not found"));
  // The folder's own path has no supported extension, so it is refused as unsupported.
  EXPECT_THAT(ImageErrorOf([&] { LoadPicture(dir.path()); }), HasSubstr("not supported"));
  // A folder whose name ends in .jpg must be reported as a folder rather than decoded.
  fs::create_directory(dir / "folder.jpg");
  EXPECT_THAT(ImageErrorOf([&] { LoadPicture(dir / "folder.jpg"); }), HasSubstr("is a folder"));
}

}  // namespace
}  // namespace marvique::test
