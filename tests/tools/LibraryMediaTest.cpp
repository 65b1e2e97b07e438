// The library's sample media and sample projects: the pictures read with our
// picture readers at their sizes and are real pictures (not flat), icons
// have transparent surroundings, textures tile without a seam, the default
// page style's backgrounds are found again under photos/texture/, the sounds
// are what the sound reader accepts, and every sample project builds and
// publishes without a message, holding the loading screen, sound and picture
// it asks for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "authoring/ImageReader.h"
#include "authoring/SoundReader.h"
#include "tests/support/MovieCheck.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/LibraryMovieView.h"

namespace marvique::test {
namespace {

namespace fs = std::filesystem;

// Mean and spread of the brightness of a picture.
struct TTone {
  // mean is the average brightness, taken per pixel as (R+G+B)/3, so it lies in 0 to 255; spread
  // is the standard deviation of that same value.
  double mean = 0, spread = 0;
};

// One pass sums each brightness and its square, and the variance comes from squares/n − mean². It
// is clamped at zero because rounding can push a flat picture slightly below. Example: two pixels
// of brightness 0 and 100 give mean 50 and 10000/2 − 2500 = 2500, so spread 50.
TTone ToneOf(const TImageBuffer& picture) {
  double sum = 0, squares = 0;
  const double n = double(picture.Width()) * picture.Height();
  for (int32_t y = 0; y < picture.Height(); ++y)
    for (int32_t x = 0; x < picture.Width(); ++x) {
      TSWFRGBARec p = picture.Pixel(x, y);
      double v = (p.R + p.G + p.B) / 3.0;
      sum += v;
      squares += v * v;
    }
  return {sum / n, std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)))};
}

// Returns the per-row mean of the summed absolute R, G and B differences between columns a and b,
// so the range is 0 to 765. Both columns must lie inside the picture.
double ColumnDifference(const TImageBuffer& p, int32_t a, int32_t b) {
  double sum = 0;
  for (int32_t y = 0; y < p.Height(); ++y) {
    TSWFRGBARec u = p.Pixel(a, y), v = p.Pixel(b, y);
    sum += std::abs(u.R - v.R) + std::abs(u.G - v.G) + std::abs(u.B - v.B);
  }
  return sum / p.Height();
}

// Mirrors ColumnDifference for rows a and b, averaged over the width.
double RowDifference(const TImageBuffer& p, int32_t a, int32_t b) {
  double sum = 0;
  for (int32_t x = 0; x < p.Width(); ++x) {
    TSWFRGBARec u = p.Pixel(x, a), v = p.Pixel(x, b);
    sum += std::abs(u.R - v.R) + std::abs(u.G - v.G) + std::abs(u.B - v.B);
  }
  return sum / p.Width();
}

TEST(LibraryMedia, PhotosAreDistinctPicturesOfTheirSize) {
  struct Photo {
    const char* name;
    int32_t width, height;
  };
  const Photo photos[] = {{"photo01.jpg", 400, 300}, {"photo02.jpg", 400, 300},   {"photo03.jpg", 400, 300},
                          {"photo04.jpg", 400, 300}, {"flashlogo.jpg", 200, 150}, {"autumn.jpg", 400, 300},
                          {"desert.jpg", 400, 300},  {"aurora.jpg", 400, 300}};
  std::vector<double> means;
  for (const Photo& p : photos) {
    SCOPED_TRACE(p.name);
    fs::path file = ProgramDir() / "photos" / p.name;
    ASSERT_EQ(PictureFormatOf(file), TPictureFormat::JPEG);
    TImageBuffer picture = LoadPicture(file);
    EXPECT_EQ(picture.Size(), (TImageSize{p.width, p.height}));
    TTone tone = ToneOf(picture);
    EXPECT_GT(tone.spread, 20) << "a flat picture";
    // Each photo's mean brightness must differ from every earlier one by more than 0.5. This is a
    // cheap way to catch one file copied under two names. Two distinct photos with nearly equal
    // means would also fail here.
    for (double other : means) EXPECT_GT(std::fabs(other - tone.mean) + 0.0, 0.5) << "the same picture twice";
    means.push_back(tone.mean);
  }
}

TEST(LibraryMedia, IconsAreShapesOnTransparency) {
  int icons = 0;
  for (const auto& entry : fs::directory_iterator(ProgramDir() / "photos" / "icon")) {
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_EQ(PictureFormatOf(entry.path()), TPictureFormat::PNG);
    TImageBuffer icon = LoadPicture(entry.path());
    EXPECT_EQ(icon.Size(), (TImageSize{64, 64}));
    // Every one of the 4096 pixels falls into exactly one class: fully transparent, fully opaque,
    // or in between.
    int clear = 0, solid = 0, partial = 0;
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        uint8_t a = icon.Pixel(x, y).A;
        (a == 0 ? clear : a == 255 ? solid : partial) += 1;
      }
    // The two top corners must be fully clear, so the glyph sits inside transparent surroundings.
    EXPECT_EQ(icon.Pixel(0, 0).A, 0);
    EXPECT_EQ(icon.Pixel(63, 0).A, 0);
    // 64 * 64 / 5 is 819, so more than a fifth of the icon must be opaque. The next check asks the
    // same fifth of fully clear pixels.
    EXPECT_GT(solid, 64 * 64 / 5) << "too little of a glyph";
    EXPECT_GT(clear, 64 * 64 / 5) << "too little transparency";
    EXPECT_GT(partial, 40) << "no smooth edges or shadow";
    ++icons;
  }
  EXPECT_GE(icons, 6);
}

TEST(LibraryMedia, TexturesTileWithoutASeamAndTheDefaultStylesBackgroundsAreTexturesToo) {
  int textures = 0;
  for (const auto& entry : fs::directory_iterator(ProgramDir() / "photos" / "texture")) {
    SCOPED_TRACE(entry.path().filename().string());
    TImageBuffer t = LoadPicture(entry.path());
    ASSERT_EQ(t.Size(), (TImageSize{256, 256}));
    EXPECT_GT(ToneOf(t).spread, 2.5) << "a flat texture";
    // Across the wrap the picture changes no more than anywhere between
    // neighbours inside (a pattern may have an edge there, a seam is more).
    double columns = 0, rows = 0;
    // c runs from 0 to 254, so this covers every neighbouring pair inside the picture. Reusing c
    // for rows relies on the textures being square (256 by 256), as asserted above.
    for (int32_t c = 0; c + 1 < 256; ++c) {
      columns = std::max(columns, ColumnDifference(t, c, c + 1));
      rows = std::max(rows, RowDifference(t, c, c + 1));
    }
    // The wrap pair, last column against first, may exceed the largest inside difference by a
    // quarter plus 4. Example: an inside maximum of 20 allows up to 29.
    EXPECT_LE(ColumnDifference(t, 255, 0), columns * 1.25 + 4);
    EXPECT_LE(RowDifference(t, 255, 0), rows * 1.25 + 4);
    ++textures;
  }
  EXPECT_GE(textures, 6);

  // Every file in the default style's images folder must have a byte-identical twin of the same
  // name under photos/texture.
  int backgrounds = 0;
  for (const auto& entry :
       fs::directory_iterator(ProgramDir() / "mc_thumb" / "html" / "_default" / "images")) {
    fs::path texture = ProgramDir() / "photos" / "texture" / entry.path().filename();
    ASSERT_TRUE(fs::is_regular_file(texture)) << texture;
    EXPECT_EQ(ReadFileBytes(texture), ReadFileBytes(entry.path())) << entry.path();
    ++backgrounds;
  }
  EXPECT_GE(backgrounds, 3);
}

TEST(LibraryMedia, SoundsAreWhatTheSoundReaderAccepts) {
  for (const char* name : {"dee.wav", "chime.wav"}) {
    SCOPED_TRACE(name);
    TWaveReader wav(ProgramDir() / "sound" / name);
    ASSERT_TRUE(wav.Described()) << wav.Problem;
    EXPECT_EQ(wav.FormatTag, wftPCM);
    EXPECT_EQ(wav.SampleRate, 22050u);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.BitsPerSample, 16);
    EXPECT_TRUE(wav.Warnings.empty());
    std::vector<int16_t> samples = wav.ReadSamples();
    ASSERT_EQ(samples.size(), wav.SampleCount);
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    // 16000 is roughly half of the int16 full scale. Reaching 32767 counts as clipping, and a
    // sample of −32768 also fails this check because its absolute value is 32768.
    EXPECT_GT(peak, 16000) << "too quiet";
    EXPECT_LT(peak, 32767) << "clipped";
  }
  // At the asserted 22050 Hz, 0.2 seconds is about 4410 samples.
  EXPECT_NEAR(TWaveReader(ProgramDir() / "sound" / "dee.wav").Duration, 0.2, 0.01);

  for (const char* name : {"loop_calm.mp3", "loop_bright.mp3"}) {
    SCOPED_TRACE(name);
    fs::path file = ProgramDir() / "sound" / name;
    // GTEST_SKIP ends the whole test. If the first loop file is missing, the second is not checked
    // either.
    if (!fs::exists(file)) GTEST_SKIP() << file << " was not written (marvique-libgen warned why)";
    TWaveReader mp3(file);
    ASSERT_TRUE(mp3.Described()) << mp3.Problem;
    EXPECT_EQ(mp3.FormatTag, wftMP3File);
    EXPECT_EQ(mp3.SampleRate, 22050u);
    EXPECT_EQ(mp3.Channels, 1);
    EXPECT_NEAR(mp3.Duration, 8.0, 0.3);
    EXPECT_TRUE(mp3.Warnings.empty());
  }
}

// Builds a project with the command line into `out`, the working folder in `work`.
CommandResult Build(const fs::path& project, const fs::path& out, const fs::path& work) {
  // The working folder is passed as an environment assignment prefixed to the command. Every path
  // is shell-quoted, so spaces in temporary folders do not split arguments.
  return RunCommand("MARVIQUE_WORK_DIR=" + ShellQuote(work.string()) + " " + ShellQuote(CliPath().string()) +
                    " build " + ShellQuote(project.string()) + " --out " + ShellQuote(out.string()) +
                    " --html");
}

TEST(LibrarySamples, EverySampleProjectBuildsAndPublishesWithoutAMessage) {
  int built = 0;
  // Reads the projects from the source tree rather than the program folder, so a newly added
  // sample is covered without listing it. Only .fls files count, and "blank" is left out.
  for (const auto& entry : fs::directory_iterator(SourceDir() / "library" / "default_template")) {
    const std::string name = entry.path().stem().string();
    if (entry.path().extension() != ".fls" || name == "blank") continue;
    SCOPED_TRACE(name);
    TempDir dir("library-sample-" + name);
    CommandResult run = Build(entry.path(), dir / "out", dir / "work");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Stays empty only when the build printed nothing to stderr; any warning fails the test even
    // though the exit code was 0.
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / (name + ".html")));
    // The read-back check is given a folder that holds only this movie, apart from the rest of the
    // published output.
    fs::create_directory(dir / "movie");
    fs::copy_file(dir / "out" / (name + ".swf"), dir / "movie" / (name + ".swf"));
    ExpectMoviesReadBack(dir / "movie");
    ++built;
  }
  // Guards against an empty or moved folder letting the loop pass with nothing built.
  EXPECT_GE(built, 4);
}

TEST(LibrarySamples, TheMediaSamplesHoldTheirLoadingScreenSoundAndPicture) {
  struct Sample {
    const char* name;
    bool themed;
    bool loop;  // the loop starter in the sound sprite
  };
  for (const Sample s : {Sample{"shape_wood_sound", false, true}, Sample{"shape_sunset", false, true},
                         Sample{"multipage_inanis_glass_wind", true, true}}) {
    SCOPED_TRACE(s.name);
    TempDir dir(std::string("library-media-sample-") + s.name);
    ASSERT_EQ(Build(ProgramDir() / "default_template" / (std::string(s.name) + ".fls"),
                    dir / "out", dir / "work")
                  .exitCode,
              0);
    TMovieView movie(dir / "out" / (std::string(s.name) + ".swf"));
    // The background picture (a bitmap), the loading screen's sprite, which is
    // removed again in frame 6, and the sound exported for the components.
    EXPECT_TRUE(movie.codes.count(21) || movie.codes.count(35) || movie.codes.count(20) ||
                movie.codes.count(36));
    // This is an ASSERT because the next line looks up what sits at this depth.
    ASSERT_TRUE(movie.rootDepths.count(3109));
    EXPECT_EQ(movie.kinds[movie.rootDepths[3109]], "sprite");
    EXPECT_TRUE(movie.exported.count("bgsound"));
    EXPECT_EQ(movie.KindOf("Display_sound"), "sprite");
    // The components' own names arrive with them.
    EXPECT_TRUE(movie.strings.count("getBytesLoaded"));
    EXPECT_TRUE(movie.strings.count("sc_toggle") || movie.strings.count("sc_play"));
    // All three samples set loop, so here the loop starter's name must be present. A sample with
    // loop false would require its absence.
    EXPECT_EQ(movie.strings.count("ssl_sound") > 0, s.loop);
    // Only the themed sample publishes a css folder, and the others must not.
    EXPECT_EQ(fs::is_directory(dir / "out" / "css"), s.themed);
  }
}

}  // namespace
}  // namespace marvique::test
