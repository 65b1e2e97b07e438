// The bridge scripts added to the movies the player view serves.

#include <gtest/gtest.h>

#include "app/PlayerBridge.h"
#include "swf/ActionTags.h"
#include "swf/SWFError.h"
#include "swf/SWFStreams.h"
#include "swf/TagRegistry.h"
#include "tests/app/AppTestSupport.h"
#include "tests/tools/PlayerTinySwf.h"

namespace marvique::test {
namespace {

using tiny::Bytes;

// A tag with code 69 whose four-byte body is the flags word written by PutU32. The SWF format
// reads tag 69 as FileAttributes.
Bytes FileAttributes(uint32_t flags) {
  Bytes body;
  tiny::PutU32(body, flags);
  return tiny::Tag(69, body);
}

Bytes MetadataTag() {
  std::string xml = "<rdf:RDF/>";
  return tiny::Tag(77, Bytes(xml.begin(), xml.end() + 1));
}

// Saves the movie through the stream reader with Compressed set, and KeepVersion keeps its version
// byte. The result is the same movie in compressed form, used to feed AddPlayerBridge both forms.
std::vector<uint8_t> Compress(const std::vector<uint8_t>& movie) {
  TSWFStreamReader reader{std::span<const uint8_t>(movie)};
  reader.Compressed = true;
  reader.KeepVersion = true;
  std::vector<uint8_t> out;
  reader.SaveToStream(out);
  return out;
}

// The tag bodies of a movie after its header, as (code, bytes of the whole tag).
std::vector<std::pair<uint16_t, Bytes>> Tags(const std::vector<uint8_t>& movie) {
  // Each entry copies FullLength bytes from the tag's Position in MainStream, so header and body
  // are compared together.
  TSWFStreamReader reader{std::span<const uint8_t>(movie)};
  EXPECT_TRUE(reader.IsSWF);
  reader.ParseTags(false, false);
  std::vector<std::pair<uint16_t, Bytes>> tags;
  for (const auto& tag : reader.TagList) {
    auto begin = reader.MainStream().begin() + tag->Position;
    tags.emplace_back(tag->TagID, Bytes(begin, begin + tag->FullLength()));
  }
  return tags;
}

// The texts the bridge's action block pushes, in order.
std::vector<std::string> PushedTexts(const Bytes& doActionTag) {
  RegisterActionTags();
  TSWFDoAction tag;
  // An SWF tag header is two bytes. When the six length bits of the first byte are all set, as in
  // 0x3f, the real length follows in four more bytes, so the body starts at 6.
  size_t header = (doActionTag[0] & 63) == 63 ? 6 : 2;
  TBitsEngine be(std::span<const uint8_t>(doActionTag).subspan(header));
  tag.ParseActions = true;
  tag.ReadFromStream(be);
  std::vector<std::string> texts;
  // Only string pushes are kept. Numbers and other values from the same push are skipped, so the
  // list holds the script's names and texts in the order pushed.
  for (const auto& action : tag.Actions())
    if (auto* push = dynamic_cast<TSWFActionPush*>(action.get()))
      for (const auto& value : push->Values)
        if (auto* text = std::get_if<std::string>(&value.Value); text && value.ValueType == pvString)
          texts.push_back(*text);
  return texts;
}

TEST(PlayerBridge, AddsTheCallbacksInFrontOfTheFirstFrameAndKeepsEveryTag) {
  std::vector<uint8_t> movie = NamedClipMovie(320, 240, "Display_button", 10, 10, 20, 0xff0000, 3);
  TPlayerMovieInfo info;
  std::vector<uint8_t> bridged = AddPlayerBridge(movie, &info);

  // The info fields are the input movie's header values: version 8, 320 x 240, 12 frames a second,
  // 3 frames.
  EXPECT_TRUE(info.Bridged);
  EXPECT_EQ(info.Version, 8);
  EXPECT_EQ(info.Width, 320);
  EXPECT_EQ(info.Height, 240);
  EXPECT_DOUBLE_EQ(info.FrameRate, 12.0);
  EXPECT_EQ(info.FrameCount, 3);

  // Header: uncompressed, same version, rect, rate and frame count; the length is the file's.
  ASSERT_GE(bridged.size(), 8u);
  EXPECT_EQ(std::string(bridged.begin(), bridged.begin() + 3), "FWS");
  EXPECT_EQ(bridged[3], 8);
  // Bytes 4 to 7 hold the file length, little endian. It must equal the bridged size, so the
  // length is written anew after the added tag.
  uint32_t length = bridged[4] | bridged[5] << 8 | bridged[6] << 16 | uint32_t{bridged[7]} << 24;
  EXPECT_EQ(length, bridged.size());
  TSWFStreamReader original{std::span<const uint8_t>(movie)}, served{std::span<const uint8_t>(bridged)};
  EXPECT_EQ(served.SWFHeader.MovieRect, original.SWFHeader.MovieRect);
  EXPECT_EQ(served.SWFHeader.FrameRate, original.SWFHeader.FrameRate);
  EXPECT_EQ(served.SWFHeader.FrameCount, original.SWFHeader.FrameCount);

  auto before = Tags(movie);
  auto after = Tags(bridged);
  // Exactly one tag is added, a DoAction at the very front. Every original tag follows it
  // unchanged and in order.
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after[0].first, TSWFDoAction::kTagID);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i + 1], before[i]) << "tag " << i;

  // The callbacks are registered through ExternalInterface.addCallback under the bridge names, and
  // the block ends with an ExternalInterface.call of kBridgeFirstFrame.
  EXPECT_EQ(PushedTexts(after[0].second),
            (std::vector<std::string>{"path", "value", kBridgeSetVariable, "flash", "external", "ExternalInterface",
                                      "addCallback", "_level0", "_currentframe", kBridgeCurrentFrame, "flash",
                                      "external", "ExternalInterface", "addCallback", "_level0", "play", kBridgePlay,
                                      "flash", "external", "ExternalInterface", "addCallback", kBridgeFirstFrame,
                                      "flash", "external", "ExternalInterface", "call"}));
}

TEST(PlayerBridge, GoesAfterFileAttributesAndMetadataAndReadsCompressedMovies) {
  std::vector<uint8_t> movie = tiny::Movie(100, 80, 24, 1,
                                           {FileAttributes(0x10), MetadataTag(), tiny::SetBackground(0x123456),
                                            tiny::ShowFrame()});
  // The plain and the compressed form must give the same layout. The bridge goes after
  // FileAttributes (69) and Metadata (77) and before SetBackgroundColor (9).
  for (const auto& input : {movie, Compress(movie)}) {
    TPlayerMovieInfo info;
    auto tags = Tags(AddPlayerBridge(input, &info));
    EXPECT_TRUE(info.Bridged);
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags[0].first, 69);
    EXPECT_EQ(tags[1].first, 77);
    EXPECT_EQ(tags[2].first, TSWFDoAction::kTagID);
    EXPECT_EQ(tags[3].first, 9);
  }
}

TEST(PlayerBridge, LeavesMoviesItCannotReachUnchanged) {
  struct Case {
    const char* what;
    std::vector<uint8_t> movie;
  };
  const Case cases[] = {
      {"ActionScript 3", tiny::Movie(100, 80, 24, 1, {FileAttributes(0x08 | 0x01), tiny::ShowFrame()}, 9)},
      {"SWF 7, before ExternalInterface", NamedClipMovie(100, 80, "clip", 0, 0, 10, 0xff0000, 1, 7)},
  };
  for (const Case& c : cases) {
    TPlayerMovieInfo info;
    // A movie the bridge cannot serve comes back byte for byte, and Bridged stays false.
    EXPECT_EQ(AddPlayerBridge(c.movie, &info), c.movie) << c.what;
    EXPECT_FALSE(info.Bridged) << c.what;
  }
}

TEST(PlayerBridge, RefusesWhatIsNotAMovie) {
  std::string html = "<html><body>not a movie</body></html>";
  // Text that is not a movie throws ESWFError instead of coming back unchanged.
  EXPECT_THROW(AddPlayerBridge(std::vector<uint8_t>(html.begin(), html.end())), ESWFError);
  std::vector<uint8_t> compressed = Compress(NamedClipMovie(100, 80, "clip", 0, 0, 10, 0xff0000));
  // Half of a compressed movie cannot be inflated to its stated length, which throws too.
  compressed.resize(compressed.size() / 2);
  EXPECT_THROW(AddPlayerBridge(compressed), ESWFError);
}

}  // namespace
}  // namespace marvique::test
