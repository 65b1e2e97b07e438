// TFlashImage: the tags it writes for JPEG files and data (with and without
// an alpha plane) and for every kind of BMP picture, read back from saved
// movies by our reader and the oracle parser; AddImage and its failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "authoring/FlashObjects.h"
#include "swf/BitmapTags.h"
#include "swf/SWFCompression.h"
#include "swf/SWFStreams.h"
#include "swf/ShapeTags.h"
#include "tests/authoring/ImageTestSupport.h"
#include "tests/authoring/MovieTestKit.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"

namespace marvique::test {
namespace {

using ::testing::HasSubstr;

// The bounds are multiplied by 20 because twips are switched on below; the version parameter lets
// a test save the same content before and after version 8.
std::unique_ptr<TFlashMovie> NewMovie(uint8_t version = 8) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, 200 * 20, 150 * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(version);
  return movie;
}

// Saves the movie into `file` and reads it back with tag objects.
std::unique_ptr<TSWFStreamReader> SaveAndRead(TFlashMovie& movie, const fs::path& file) {
  // MakeStream builds the tags before the file is written, and this is when referenced image files
  // are read: the rewritten photo.jpg and the removed gone.jpg cases both rely on that timing.
  movie.MakeStream();
  movie.SaveToFile(file);
  auto reader = std::make_unique<TSWFStreamReader>(file);
  reader->ParseTags(true, true);
  return reader;
}

// Inflate collects warnings only to satisfy InflateBody's signature and ignores them; callers
// compare just the inflated bytes of lossless bodies and alpha planes.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& compressed) {
  std::vector<std::string> warnings;
  return InflateBody(compressed, 0, 1u << 26, "test data", warnings);
}

// Sample is built once in a function-local static and shared. Its 40 x 30 size is why later checks
// expect width 40 and height 30, and why alpha planes are indexed as x + y * 40.
const TImageBuffer& Sample() {
  static const TImageBuffer picture = Quadrants(40, 30, 0xE02020, 0x20C040, 0x2040E0, 0xF0E020);
  return picture;
}

// ---------------------------------------------------------------- JPEG

TEST(Image, BaselineJPEGFileIsReadOnlyWhenTheTagIsWritten) {
  // Every movie saved into this directory is checked again by ExpectMoviesReadBack at the end of
  // the test, so each file name must stay distinct.
  TempDir dir("image-jpeg-file");
  // Both versions are run because only bodies written before version 8 carry the extra FF D9 FF D8
  // pair.
  for (uint8_t version : {7, 8}) {
    SCOPED_TRACE(testing::Message() << "version " << int(version));
    // The file is rewritten in each pass because the lines below overwrite it with different
    // content.
    WriteBytes(dir / "photo.jpg", EncodeJPEG(Sample(), 80));
    auto movie = NewMovie(version);
    TFlashImage& image = movie->AddImage(dir / "photo.jpg");
    EXPECT_TRUE(image.IsJPEG);
    EXPECT_EQ(image.Width, 40);
    EXPECT_EQ(image.Height, 30);
    EXPECT_TRUE(image.JPEGData.empty()) << "the file is only referenced";
    EXPECT_EQ(image.MinVersion(), 2);
    EXPECT_EQ(movie->ImageList().Count(), 1u);
    PlacePicture(*movie, image, 10, 10, 1);
    movie->ShowFrame();
    // The file changes after loading: the movie carries what is there at write time.
    std::vector<uint8_t> later = EncodeJPEG(Quadrants(40, 30, 0, 0xFFFFFF, 0xFFFFFF, 0), 60);
    // Overwriting the file after AddImage but before SaveAndRead proves that the bytes are taken
    // at write time, not at load.
    WriteBytes(dir / "photo.jpg", later);
    auto reader = SaveAndRead(*movie, dir / ("jpeg2-v" + std::to_string(version) + ".swf"));
    auto* tag = FindTag<TSWFDefineBits>(reader->TagList, 21);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->CharacterID, image.CharacterId);
    // The body: the id, FF D9 FF D8 before version 8, then the file unchanged.
    std::vector<uint8_t> body = tag->BodyBytes();
    // The id is written little-endian; a high byte of 0 holds while the image's id stays below
    // 256, as it does here.
    std::vector<uint8_t> want = {uint8_t(image.CharacterId), 0};
    if (version < 8) want.insert(want.end(), {0xFF, 0xD9, 0xFF, 0xD8});
    want.insert(want.end(), later.begin(), later.end());
    EXPECT_EQ(body, want);
  }
  ExpectMoviesReadBack(dir.path());
}

// A progressive file is decoded and re-encoded once by AddImage, so the data is held in memory and
// the tag never depends on the file.
TEST(Image, ProgressiveJPEGIsReencodedOnceAtLoadAsBaselineQuality90) {
  TempDir dir("image-jpeg-progressive");
  std::vector<uint8_t> progressive = EncodeJPEG(Sample(), 85, true);
  WriteBytes(dir / "progressive.JPEG", progressive);
  auto movie = NewMovie();
  TFlashImage& image = movie->AddImage(dir / "progressive.JPEG");
  EXPECT_EQ(image.Width, 40);
  EXPECT_EQ(image.Height, 30);
  // The expected bytes come from the same decoder and encoder at quality 90, non-progressive, so
  // the comparison can be exact.
  EXPECT_EQ(image.JPEGData, EncodeJPEG(DecodeJPEG(progressive, "p"), 90, false));
  EXPECT_FALSE(ReadJPEGHeader(image.JPEGData, "data").Progressive);
  // Removing the source before saving shows that nothing reads it again.
  fs::remove(dir / "progressive.JPEG");  // no longer needed
  PlacePicture(*movie, image, 0, 0, 1);
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir / "progressive.swf");
  auto* tag = FindTag<TSWFDefineBits>(reader->TagList, 21);
  ASSERT_NE(tag, nullptr);
  std::vector<uint8_t> body = tag->BodyBytes();
  // Version 8 adds no marker pair, so everything after the 2-byte id is the stored JPEG data.
  EXPECT_EQ(std::vector<uint8_t>(body.begin() + 2, body.end()), image.JPEGData);
  ExpectMoviesReadBack(dir.path());
}

TEST(Image, AnAlphaPlaneMakesJPEG3WithZlibAlphaAndVersion3) {
  TempDir dir("image-jpeg-alpha");
  std::vector<uint8_t> jpeg = EncodeJPEG(Sample(), 80);
  // The movie asks for version 2; the header read back shows it raised to 3 because JPEG3 tags are
  // present.
  auto movie = NewMovie(2);
  TFlashImage& plain = movie->AddImage();
  plain.SetJPEGData(jpeg, 40, 30);
  TFlashImage& filled = movie->AddImage();
  filled.SetJPEGData(jpeg, 40, 30);
  filled.FillAlpha(255);
  TFlashImage& holed = movie->AddImage();
  holed.SetJPEGData(jpeg, 40, 30);
  // Setting one alpha value on an image without a plane first makes the whole plane 255. That is
  // why exactly two of the 1200 bytes differ below.
  holed.SetAlpha(2, 1, 0);  // creates an opaque plane first
  holed.SetAlpha(39, 29, 77);
  EXPECT_EQ(plain.TagCode(), 21);
  EXPECT_EQ(filled.TagCode(), 35);
  EXPECT_EQ(filled.MinVersion(), 3);
  // x = 40 is one past the last column of a 40-wide picture.
  EXPECT_THROW(holed.SetAlpha(40, 0, 1), std::out_of_range);
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir / "alpha.swf");
  EXPECT_EQ(reader->SWFHeader.Version, 3);
  // After the three image tags come ShowFrame (1) and End (0); placing nothing means no shape tags
  // appear.
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{21, 35, 35, 1, 0}));
  auto* full = FindTag<TSWFDefineBitsJPEG3>(reader->TagList, 35);
  // The last argument picks the second tag 35, which belongs to the holed image.
  auto* holes = FindTag<TSWFDefineBitsJPEG3>(reader->TagList, 35, 1);
  ASSERT_TRUE(full && holes);
  // The JPEG part starts at byte 6, after the 2-byte id and the 4-byte alpha offset.
  std::vector<uint8_t> body = full->BodyBytes();  // id, alpha offset, then the JPEG part
  EXPECT_EQ(std::vector<uint8_t>(body.begin() + 6, body.begin() + 10),
            (std::vector<uint8_t>{0xFF, 0xD9, 0xFF, 0xD8}));  // version 2: the old marker pair
  // Data equals the encoder's output even though the body holds the marker pair, so the reader's
  // Data does not include that pair.
  EXPECT_EQ(full->Data, jpeg);
  EXPECT_EQ(Inflate(full->AlphaData), std::vector<uint8_t>(40 * 30, 255));
  std::vector<uint8_t> alpha = Inflate(holes->AlphaData);
  ASSERT_EQ(alpha.size(), 40u * 30u);
  EXPECT_EQ(alpha[2 + 1 * 40], 0);
  EXPECT_EQ(alpha[39 + 29 * 40], 77);
  EXPECT_EQ(std::count(alpha.begin(), alpha.end(), 255), 40 * 30 - 2);
  // A movie with only plain JPEG stays at version 2.
  auto plainMovie = NewMovie(2);
  plainMovie->AddImage().SetJPEGData(jpeg, 40, 30);
  plainMovie->ShowFrame();
  EXPECT_EQ(SaveAndRead(*plainMovie, dir / "plain.swf")->SWFHeader.Version, 2);
  ExpectMoviesReadBack(dir.path());
}

// SetPicture JPEG-encodes the colours and keeps an alpha plane only when some pixel is not fully
// opaque.
TEST(Image, SetPictureEncodesTheColoursAndKeepsTransparency) {
  TempDir dir("image-set-picture");
  auto movie = NewMovie();
  TFlashImage& opaque = movie->AddImage();
  opaque.SetPicture(Sample(), 75);
  EXPECT_EQ(opaque.TagCode(), 21) << "an opaque picture needs no alpha plane";
  TImageBuffer icon = Sample();
  // Clearing rows 0 to 4 makes alpha byte 0 (pixel 0, 0) transparent, while pixel (39, 29) stays
  // 255.
  icon.FillRect({0, 0, 40, 5}, {0, 0, 0, 0});
  icon.SetPixel(7, 20, Rgb(0x123456, 99));
  TFlashImage& transparent = movie->AddImage();
  transparent.SetPicture(icon, 75);
  ASSERT_NE(transparent.AlphaData, nullptr);
  EXPECT_EQ((*transparent.AlphaData)[0], 0);
  EXPECT_EQ((*transparent.AlphaData)[7 + 20 * 40], 99);
  EXPECT_EQ((*transparent.AlphaData)[39 + 29 * 40], 255);
  EXPECT_EQ(opaque.JPEGData, EncodeJPEG(Sample(), 75));
  // A picture 70000 pixels wide is refused with EImageError.
  EXPECT_THROW(opaque.SetPicture(TImageBuffer(70000, 1), 75), EImageError);
  movie->ShowFrame();
  EXPECT_EQ(TagCodes(SaveAndRead(*movie, dir / "pictures.swf")->TagList), (Codes{21, 35, 1, 0}));
  ExpectMoviesReadBack(dir.path());
}

// ---------------------------------------------------------------- BMP

struct LosslessCase {
  const char* name;
  BmpSpec bmp;
  // Tag code 20 (DefineBitsLossless) or 36 (DefineBitsLossless2).
  uint16_t code;
  // 3 for colour-mapped data, 4 for 15-bit pixels and 5 for 32-bit pixels.
  uint8_t format;
  // The stored row length in pixels. In the cases below it is padded to a multiple of 4 for
  // formats 3 and 4 (3 wide gives 4, 5 wide gives 8), but it equals the width for format 5.
  uint16_t rowWidth;
  // The number of colour-table entries kept, which is only the entries the pixels use.
  int paletteSize;
  std::vector<uint8_t> data;  // the uncompressed lossless data
};

std::vector<LosslessCase> LosslessCases() {
  std::vector<LosslessCase> cases;
  {
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitsPerPixel = 24;
    s.pixel = [](int32_t x, int32_t y) {
      // This gives red 0x10 * (x + 1), green 0x40 * y and blue 7. Each expected pixel below is 255
      // followed by those three bytes, top row first.
      return uint32_t(0x10 * (x + 1)) << 16 | uint32_t(0x40 * y) << 8 | 0x07;
    };
    cases.push_back({"24-bit 3 x 2", s, 20, 5, 3, 0, {255,  0x10, 0x00, 7,    255,  0x20,
                                                      0x00, 7,    255,  0x30, 0x00, 7,  // top row first
                                                      255,  0x10, 0x40, 7,    255,  0x20,
                                                      0x40, 7,    255,  0x30, 0x40, 7}});
    // The same pixels at 32 bits give identical data, but the tag becomes 36.
    s.bitsPerPixel = 32;
    cases.push_back({"32-bit: format 5, opaque, in DefineBitsLossless2", s, 36, 5, 3, 0, cases.back().data});
  }
  {
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitsPerPixel = 16;
    // The 16-bit words are kept as they are and stored high byte first. Three pixels take 6 bytes,
    // plus 2 bytes of padding to reach 4 pixels per row.
    s.pixel = [](int32_t x, int32_t y) { return uint32_t(0x1234 + x + 0x100 * y); };
    cases.push_back({"16-bit 3 wide",
                     s,
                     20,
                     4,
                     4,
                     0,
                     {0x12, 0x34 + 0, 0x12, 0x35, 0x12, 0x36, 0, 0,  // top row: y = 0, high byte first
                      0x13, 0x34, 0x13, 0x35, 0x13, 0x36, 0, 0}});
    // 5-6-5 masks are converted to 15-bit pixels: pure red, green and blue.
    s.compression = 3;
    // Each 5-6-5 word is repacked as 15 bits: 0xF800 becomes 0x7C00, 0x07E0 becomes 0x03E0, and
    // 0x001F stays 0x001F.
    s.masks = {0xF800, 0x07E0, 0x001F};
    s.height = 1;
    s.pixel = [](int32_t x, int32_t) { return x == 0 ? 0xF800u : x == 1 ? 0x07E0u : 0x001Fu; };
    cases.push_back({"16-bit 5-6-5", s, 20, 4, 4, 0, {0x7C, 0x00, 0x03, 0xE0, 0x00, 0x1F, 0, 0}});
  }
  {
    BmpSpec s;
    s.width = 5;
    s.height = 2;
    s.bitsPerPixel = 8;
    s.palette = RampPalette(10);
    s.colorsUsed = 10;
    s.pixel = [](int32_t x, int32_t y) { return (x + y) % 2 ? 7u : 3u; };
    // Only entries 3 and 7 are used, so the table shrinks to those two in index order and the
    // pixels are renumbered 3 to 0 and 7 to 1.
    const TBMPColor &e3 = s.palette[3], &e7 = s.palette[7];
    cases.push_back(
        {"8-bit 5 wide using entries 3 and 7", s, 20, 3, 8, 2, {e3.Red,  e3.Green, e3.Blue, e7.Red, e7.Green,
                                                                e7.Blue,  // the two entries left
                                                                0,       1,        0,       1,      0,
                                                                0,       0,        0,  // top row, filled to 8
                                                                1,       0,        1,       0,      1,
                                                                0,       0,        0}});
    // Reserved bytes 0 and 255 mixed: entry 3 (the first 0) is transparent.
    for (TBMPColor& c : s.palette) c.Reserved = 255;
    // Entry 5 also has reserved 0, but no pixel uses it. The output is tag 36 with 4-byte entries:
    // the used transparent entry becomes all zeros and entry 7 gets alpha 255.
    s.palette[3].Reserved = 0;
    s.palette[5].Reserved = 0;
    cases.push_back(
        {"8-bit with a transparent entry", s, 36, 3, 8, 2, {0, 0, 0, 0, e7.Red, e7.Green, e7.Blue, 255,
                                                            0, 1, 0, 1, 0,      0,        0,       0,
                                                            1, 0, 1, 0, 1,      0,        0,       0}});
  }
  {
    BmpSpec s;
    s.width = 3;
    s.height = 1;
    s.bitsPerPixel = 1;
    // TBMPColor lists blue, green, red, reserved, so {1, 2, 3, 0} comes out in the data as 3, 2,
    // 1.
    s.palette = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // With every pixel 0, one entry is kept, and the 3-pixel row is padded to 4 bytes.
    cases.push_back({"1-bit all 0", s, 20, 3, 4, 1, {3, 2, 1, 0, 0, 0, 0}});
    s.pixel = [](int32_t x, int32_t) { return uint32_t(x == 2); };
    cases.push_back({"1-bit with a 1", s, 20, 3, 4, 2, {3, 2, 1, 6, 5, 4, 0, 0, 1, 0}});
  }
  {
    BmpSpec s;
    s.width = 4;
    s.height = 1;
    s.bitsPerPixel = 4;
    s.palette = RampPalette(16);
    // Entries 15, 10, 5 and 0 are used. The kept table is sorted by index (0, 5, 10, 15), so the
    // pixels become 3, 2, 1, 0.
    s.pixel = [](int32_t x, int32_t) { return uint32_t(15 - x * 5); };  // entries 15, 10, 5, 0
    const auto& p = s.palette;
    cases.push_back({"4-bit",
                     s,
                     20,
                     3,
                     4,
                     4,
                     {p[0].Red, p[0].Green, p[0].Blue, p[5].Red, p[5].Green, p[5].Blue, p[10].Red,
                      p[10].Green, p[10].Blue, p[15].Red, p[15].Green, p[15].Blue, 3, 2, 1, 0}});
  }
  return cases;
}

TEST(Image, BMPPicturesBecomeTheLosslessFormOfTheirDepth) {
  TempDir dir("image-lossless");
  for (const LosslessCase& c : LosslessCases()) {
    SCOPED_TRACE(c.name);
    fs::path bmp = dir / (std::string(c.name) + ".bmp");
    WriteBytes(bmp, MakeBmp(c.bmp));
    auto movie = NewMovie();
    TFlashImage& image = movie->AddImage(bmp);
    EXPECT_FALSE(image.IsJPEG);
    EXPECT_EQ(image.Width, c.bmp.width);
    EXPECT_EQ(image.Height, c.bmp.height);
    EXPECT_EQ(image.RowWidth, c.rowWidth);
    EXPECT_EQ(image.PaletteSize, c.paletteSize);
    EXPECT_EQ(image.TagCode(), c.code);
    EXPECT_EQ(image.MinVersion(), c.code == 36 ? 3 : 2);
    PlacePicture(*movie, image, 5, 5, 1);
    movie->ShowFrame();
    auto reader = SaveAndRead(*movie, dir / (std::string(c.name) + ".swf"));
    auto* tag = FindTag<TSWFDefineBitsLossless>(reader->TagList, c.code);
    ASSERT_NE(tag, nullptr) << "no tag " << c.code;
    EXPECT_EQ(tag->CharacterID, image.CharacterId);
    EXPECT_EQ(tag->BitmapFormat, c.format);
    EXPECT_EQ(tag->BitmapWidth, c.bmp.width);
    EXPECT_EQ(tag->BitmapHeight, c.bmp.height);
    if (c.format == 3) {
      // The tag stores the table size minus one, so 2 entries read back as 1.
      EXPECT_EQ(tag->BitmapColorTableSize, c.paletteSize - 1);
    }
    EXPECT_EQ(Inflate(tag->Data), c.data);
    // The compressed data is built once and reused.
    std::vector<uint8_t> built = image.LosslessData;
    EXPECT_FALSE(built.empty());
    // A second MakeStream must reuse the compressed data, not rebuild it differently.
    movie->MakeStream();
    EXPECT_EQ(image.LosslessData, built);
  }
  ExpectMoviesReadBack(dir.path());
}

TEST(Image, AssignCopiesThePictureAndItsData) {
  TempDir dir("image-assign");
  // Case 4 is the 8-bit colour-mapped BMP.
  WriteBytes(dir / "a.bmp", MakeBmp(LosslessCases()[4].bmp));
  auto movie = NewMovie();
  TFlashImage& bmp = movie->AddImage(dir / "a.bmp");
  TFlashImage& jpeg = movie->AddImage();
  jpeg.SetPicture(Sample(), 70);
  jpeg.SetAlpha(1, 1, 10);
  for (TFlashImage* source : {&bmp, &jpeg}) {
    // A standalone image gains the source's owner and id from Assign alone, and must then write
    // byte-identical output.
    TFlashImage copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.Owner, movie.get());
    EXPECT_EQ(copy.CharacterId, source->CharacterId);
    std::vector<uint8_t> a, b;
    TBitsEngine ea(&a), eb(&b);
    source->WriteToStream(ea);
    copy.WriteToStream(eb);
    EXPECT_EQ(a, b);
    if (source->AlphaData) {
      EXPECT_NE(copy.AlphaData.get(), source->AlphaData.get()) << "a deep copy";
    }
  }
}

// ---------------------------------------------------------------- fills and failures

TEST(Image, ABitmapFillMovesTheImageBeforeItsShape) {
  TempDir dir("image-fill");
  auto movie = NewMovie();
  TFlashShape& frame = movie->AddRectangle(0, 0, 80, 60);
  TFlashImage& image = movie->AddImage();
  image.SetPicture(Sample(), 80);
  // The rectangle is added before the image, yet the saved order puts the image tag 21 ahead of
  // the shape tag 22 that refers to it.
  TSWFImageFill& fill = frame.AddImageFill(image, image.Width, image.Height, ifmFit);
  EXPECT_EQ(fill.BitmapID, image.CharacterId);
  movie->PlaceObject(&frame, 1);
  movie->ShowFrame();
  auto reader = SaveAndRead(*movie, dir / "fill.swf");
  EXPECT_EQ(TagCodes(reader->TagList), (Codes{21, 22, 26, 1, 0}));
  ExpectMoviesReadBack(dir.path());
}

TEST(Image, UnsupportedMissingAndBrokenFilesRaiseAndAddNothing) {
  TempDir dir("image-bad");
  // Each broken file below exercises a different reader path: a truncated baseline, a truncated
  // progressive, PNG bytes under a .jpg name, an unsupported extension, and a BMP whose pixel data
  // is cut short.
  std::vector<uint8_t> baseline = EncodeJPEG(Sample(), 80), progressive = EncodeJPEG(Sample(), 80, true);
  WriteBytes(dir / "cut.jpg", std::vector<uint8_t>(baseline.begin(), baseline.end() - 200));
  WriteBytes(dir / "cut-progressive.jpg", std::vector<uint8_t>(progressive.begin(), progressive.end() - 200));
  WriteBytes(dir / "not-a-jpeg.jpg", EncodePng(Sample()));
  WriteBytes(dir / "picture.PNG", EncodePng(Sample()));
  BmpSpec lying;
  lying.width = 40;
  lying.height = 30;
  lying.cutPixelBytes = 1000;
  WriteBytes(dir / "lying.bmp", MakeBmp(lying));
  struct Case {
    const char* file;
    const char* says;
  } cases[] = {
      {"picture.PNG", "Image format \"PNG\" not supported!"},
      {"missing.jpg", "missing.jpg: file not found"},
      {"missing.bmp", "missing.bmp: file not found"},
      {"cut.jpg", "cut.jpg: not a complete JPEG file"},
      {"cut-progressive.jpg", "cut-progressive.jpg: not a readable JPEG picture: the JPEG data ends early"},
      {"not-a-jpeg.jpg", "not-a-jpeg.jpg: not a readable JPEG picture"},
      {"lying.bmp", "lying.bmp: not a readable BMP picture: the pixel data ends after"},
  };
  auto movie = NewMovie();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case goes to the same movie, so the checks after the loop show that no failure left an
    // image, an object or a spent id behind.
    std::string message = ImageErrorOf([&] { movie->AddImage(dir / c.file); });
    EXPECT_THAT(message, HasSubstr(c.says));
  }
  EXPECT_EQ(movie->ImageList().Count(), 0u);
  EXPECT_TRUE(movie->ObjectList.empty());
  EXPECT_EQ(movie->NextCharacterId, 1u) << "no id was spent on a picture that failed";
  // For an unsupported format the whole message is exact and carries no file name, unlike the
  // other cases.
  EXPECT_EQ(ImageErrorOf([&] { movie->AddImage(dir / "picture.PNG"); }),
            "Image format \"PNG\" not supported!");
  // A referenced file that disappears before the write names itself.
  WriteBytes(dir / "gone.jpg", baseline);
  // A baseline file is only referenced, so removing it goes unnoticed until MakeStream reads it.
  movie->AddImage(dir / "gone.jpg");
  fs::remove(dir / "gone.jpg");
  EXPECT_THAT(ImageErrorOf([&] { movie->MakeStream(); }), HasSubstr("gone.jpg: file not found"));
  // Only JPEG pictures take an alpha plane; an image without a picture cannot be written.
  lying.cutPixelBytes = 0;
  WriteBytes(dir / "ok.bmp", MakeBmp(lying));
  // With nothing cut, the BMP loads; FillAlpha on a lossless image then raises logic_error rather
  // than EImageError.
  EXPECT_THROW(movie->AddImage(dir / "ok.bmp").FillAlpha(0), std::logic_error);
  TFlashImage empty;
  std::vector<uint8_t> out;
  TBitsEngine be(&out);
  // A default image has no picture, and writing it raises EImageError.
  EXPECT_THROW(empty.WriteToStream(be), EImageError);
}

// A movie saved once and dropped lets go of its pictures as they are written
// and of its objects after: the bytes saved are those of a movie that kept them.
TEST(ImageRelease, APictureLetGoOfAsWrittenLeavesTheSavedMovieAsItWas) {
  // The lambda builds identical movies twice, so the released one can be compared byte for byte
  // with one that kept everything.
  auto make = [] {
    auto movie = std::make_unique<TFlashMovie>(0, 0, 200, 100, 12, false);
    movie->SetVersion(8);
    movie->SetCompressed(true);
    TFlashImage& opaque = movie->AddImage();
    opaque.SetPicture(Quadrants(64, 32, 0xff0000, 0x00ff00, 0x0000ff, 0xffffff), 80);
    TFlashImage& seeThrough = movie->AddImage();
    TImageBuffer half = Quadrants(32, 32, 0x808080, 0x202020, 0xe0e0e0, 0x404040);
    // One pixel with alpha 0 gives the second image an alpha plane, so release is tested on both
    // the JPEG bytes and the plane.
    half.SetPixel(0, 0, TSWFRGBARec{128, 128, 128, 0});  // a pixel that is not opaque: an alpha plane
    seeThrough.SetPicture(half, 80);
    PlacePicture(*movie, opaque, 0, 0, 1);
    PlacePicture(*movie, seeThrough, 100, 0, 2);
    movie->ShowFrame();
    return movie;
  };
  auto kept = make();
  kept->MakeStream();
  std::vector<uint8_t> expected;
  kept->SaveToStream(expected);

  auto released = make();
  // The reference stays valid after MakeStream, which lets the test see the image's data emptied
  // in place.
  TFlashImage& picture = released->ImageList()[0];
  ASSERT_FALSE(picture.JPEGData.empty());
  ASSERT_TRUE(released->ImageList()[1].AlphaData);
  // The flag must be set before MakeStream, since release happens as each picture is written.
  released->ReleasePicturesAsWritten = true;
  released->MakeStream();
  EXPECT_TRUE(picture.JPEGData.empty()) << "the picture's bytes are let go of once written";
  EXPECT_FALSE(released->ImageList()[1].AlphaData);
  // Objects are released after the stream is built, and SaveToStream still writes the same bytes
  // as the movie that kept them.
  released->ReleaseObjects();
  EXPECT_TRUE(released->ObjectList.empty());
  std::vector<uint8_t> saved;
  released->SaveToStream(saved);
  EXPECT_EQ(saved, expected);
}

}  // namespace
}  // namespace marvique::test
