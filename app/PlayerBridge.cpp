/*
 * Builds the bridge script as SWF actions and splices it into a copy of a movie's main stream.
 * BridgeActions assembles three callback registrations and one page call from the Push and Add
 * helpers. AddPlayerBridge parses the movie, gathers its header facts and finds the spot just
 * after the leading file attributes and metadata tags. It then inserts the script there as a
 * DoAction and writes the whole file again, uncompressed.
 */
#include "app/PlayerBridge.h"

#include <cmath>

#include "swf/ActionTags.h"
#include "swf/SWFError.h"
#include "swf/SWFStreams.h"

namespace marvique {

namespace {

constexpr uint16_t kFileAttributesTag = 69;
constexpr uint16_t kMetadataTag = 77;
constexpr uint8_t kActionScript3Flag = 0x08;

void Push(TSWFActionList& list, const TPushVariant& value) {
  auto push = std::make_unique<TSWFActionPush>();
  push->AddValue(value);
  list.push_back(std::move(push));
}

template <typename Action>
void Add(TSWFActionList& list) {
  list.push_back(std::make_unique<Action>());
}

// flash.external.ExternalInterface[method](...), its `count` arguments
// already on the stack (last to first); the result is dropped.
void CallExternalInterface(TSWFActionList& list, const char* method, int64_t count) {
  // The count goes under the object and the method name, so CallMethod finds the method name, the
  // object, the count and then the arguments, reading from the top of the stack.
  Push(list, count);
  Push(list, std::string("flash"));
  Add<TSWFActionGetVariable>(list);
  Push(list, std::string("external"));
  Add<TSWFActionGetMember>(list);
  Push(list, std::string("ExternalInterface"));
  Add<TSWFActionGetMember>(list);
  Push(list, std::string(method));
  Add<TSWFActionCallMethod>(list);
  Add<TSWFActionPop>(list);
}

// flash.external.ExternalInterface.addCallback(name, null, function(params) { body })
template <typename BodyWriter>
void AddCallback(TSWFActionList& list, const char* name, std::vector<std::string> params, BodyWriter body) {
  auto function = std::make_unique<TSWFActionDefineFunction>();
  function->Params = std::move(params);
  // The marker is taken before the body's actions and placed after them, so it marks where the
  // function's code ends.
  TSWFOffsetMarker* end = function->CodeMarker();
  list.push_back(std::move(function));
  body(list);
  PlaceMarker(list, end, false);
  // The function is on the stack; then the other arguments, last to first.
  Push(list, nullptr);
  Push(list, std::string(name));
  // Three arguments: the function was pushed first, then null, and the name last, so the name is
  // on top as addCallback's first argument.
  CallExternalInterface(list, "addCallback", 3);
}

}  // namespace

TSWFActionList BridgeActions() {
  TSWFActionList list;
  // set(path, value): the path is resolved from _level0 as the movie's own
  // scripts resolve it; a path that names nothing sets nothing.
  AddCallback(list, kBridgeSetVariable, {"path", "value"}, [](TSWFActionList& body) {
    Push(body, std::string("path"));
    Add<TSWFActionGetVariable>(body);
    Push(body, std::string("value"));
    Add<TSWFActionGetVariable>(body);
    Add<TSWFActionSetVariable>(body);
  });
  // return _level0._currentframe;
  AddCallback(list, kBridgeCurrentFrame, {}, [](TSWFActionList& body) {
    Push(body, std::string("_level0"));
    Add<TSWFActionGetVariable>(body);
    Push(body, std::string("_currentframe"));
    Add<TSWFActionGetMember>(body);
    Add<TSWFActionReturn>(body);
  });
  // _level0.play();
  AddCallback(list, kBridgePlay, {}, [](TSWFActionList& body) {
    // play takes no arguments, so the count 0 lies under the object and the method name.
    Push(body, int64_t{0});
    Push(body, std::string("_level0"));
    Add<TSWFActionGetVariable>(body);
    Push(body, std::string("play"));
    Add<TSWFActionCallMethod>(body);
    Add<TSWFActionPop>(body);
  });
  // flash.external.ExternalInterface.call(kBridgeFirstFrame);
  Push(list, std::string(kBridgeFirstFrame));
  CallExternalInterface(list, "call", 1);
  return list;
}

std::vector<uint8_t> AddPlayerBridge(std::span<const uint8_t> swf, TPlayerMovieInfo* info) {
  TSWFStreamReader reader;
  reader.SourceName = "the movie";
  reader.LoadFromStream(swf);
  if (!reader.IsSWF) throw ESWFError("the movie is not a SWF file");
  reader.ParseTags(false, false);

  const std::vector<uint8_t>& body = reader.MainStream();
  TPlayerMovieInfo facts;
  facts.Version = reader.SWFHeader.Version;
  const TSWFRectRec& rect = reader.SWFHeader.MovieRect;
  // The stage rectangle is in twips, 20 to a pixel: Xmin 0 and Xmax 11000 give a width of 550
  // pixels.
  facts.Width = static_cast<int>(std::lround((rect.Xmax - rect.Xmin) / 20.0));
  facts.Height = static_cast<int>(std::lround((rect.Ymax - rect.Ymin) / 20.0));
  // The header's frame rate is 8.8 fixed point: 6144 / 256 gives 24 frames a second.
  facts.FrameRate = reader.SWFHeader.FrameRate / 256.0;
  facts.FrameCount = reader.SWFHeader.FrameCount;

  // The script goes after the file attributes and metadata, which lead the body.
  size_t insertAt = 0;
  for (const auto& tag : reader.TagList) {
    // The scan stops at the first tag that is neither kind, so insertAt ends just past the last
    // leading tag, or stays 0 when the body opens with any other tag.
    if (tag->TagID != kFileAttributesTag && tag->TagID != kMetadataTag) break;
    // The flags are the low bits of the attributes' first byte.
    std::span<const uint8_t> attributes = reader.TagBody(*tag);
    // A file attributes body shorter than four bytes leaves ActionScript3 false.
    if (tag->TagID == kFileAttributesTag && attributes.size() >= 4 && (attributes[0] & kActionScript3Flag))
      facts.ActionScript3 = true;
    insertAt = tag->Position + tag->FullLength();
  }

  std::vector<uint8_t> result;
  // On this path the info is still filled, but the bytes come back exactly as given and Bridged
  // stays false.
  if (facts.ActionScript3 || facts.Version < kBridgeMinVersion) {
    if (info) *info = facts;
    result.assign(swf.begin(), swf.end());
    return result;
  }

  TSWFActionList actions = BridgeActions();
  TSWFDoAction script(actions);
  std::vector<uint8_t> scriptBytes;
  TBitsEngine be(&scriptBytes);
  script.WriteToStream(be);

  std::vector<uint8_t> newBody;
  newBody.reserve(body.size() + scriptBytes.size() + reader.TrailingData.size());
  newBody.insert(newBody.end(), body.begin(), body.begin() + static_cast<std::ptrdiff_t>(insertAt));
  newBody.insert(newBody.end(), scriptBytes.begin(), scriptBytes.end());
  newBody.insert(newBody.end(), body.begin() + static_cast<std::ptrdiff_t>(insertAt), body.end());
  reader.SetMainStream(std::move(newBody));
  // The rebuilt file is written uncompressed whatever the input used, and Bridged is set only
  // here.
  reader.Compressed = false;
  reader.KeepVersion = true;
  reader.SaveToStream(result);
  facts.Bridged = true;
  if (info) *info = facts;
  return result;
}

}  // namespace marvique
