#pragma once
// Helpers of the import tests: a host movie, and small source movies of our
// own whose tags the tests know one by one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "authoring/FlashObjects.h"
#include "swf/ActionTags.h"
#include "swf/SWFObjects.h"
#include "tests/authoring/MovieTestKit.h"

namespace marvique::test {

// A page-like host: pixels, version 8.
inline std::unique_ptr<TFlashMovie> NewHost(uint8_t version = 8, int width = 200, int height = 150) {
  auto movie = std::make_unique<TFlashMovie>(0, 0, width * 20, height * 20, 12, false);
  movie->SetUseTwips(true);
  movie->SetVersion(version);
  return movie;
}

// Three characters: rectangles 1 and 2 and sprite 3 (which places rectangle
// 1), a DoInitAction for the sprite, rectangle 1 and the sprite placed with a
// DoAction in frame 1, five frames; and the file-level tags a host never takes
// (SetBackgroundColor, Protect, FileAttributes, Metadata, EnableDebugger2, the
// scene and frame-label table of the file's main timeline).
//   9 24 69 77 64 86 | 22 22 39 59 26 26 12 1 1 1 1 1 | 0
inline std::vector<uint8_t> ThreeCharacterMovie() {
  auto movie = NewHost(8, 100, 80);
  movie->BackgroundColor() = TSWFRGB(MakeRGB(1, 2, 3));
  movie->Protect = true;
  movie->AddObject(std::make_unique<TSWFFileAttributes>());
  auto metadata = std::make_unique<TSWFMetadata>();
  metadata->Metadata = "<rdf:RDF/>";
  movie->AddObject(std::move(metadata));
  movie->AddObject(std::make_unique<TSWFEnableDebugger2>());
  auto scenes = std::make_unique<TSWFDefineSceneAndFrameLabelData>();
  scenes->Scenes.push_back({0, "Scene 1"});
  movie->AddObject(std::move(scenes));
  TFlashShape& red = movie->AddRectangle(0, 0, 40, 30);
  red.SetSolidFill(255, 0, 0);
  TFlashShape& blue = movie->AddRectangle(0, 0, 20, 20);
  blue.SetSolidFill(0, 0, 255);
  TFlashSprite& clip = movie->AddSprite(&red);
  clip.ShowFrame();
  auto init = std::make_unique<TSWFDoInitAction>(clip.GetCharacterId());
  init->Actions().push_back(std::make_unique<TSWFActionStop>());
  movie->AddObject(std::move(init));
  movie->PlaceObject(&red, 1);
  movie->PlaceObject(&clip, 2).SetTranslate(50, 40);
  movie->FrameActions().Stop();
  movie->ShowFrame(5);
  return SaveToBytes(*movie);
}

// The tag objects of the top-level entries of a code, in file order.
template <typename T>
std::vector<T*> TagsOf(const TSWFStreamReader& reader, uint16_t code) {
  std::vector<T*> tags;
  for (const auto& entry : reader.TagList)
    if (entry->FileTagID() == code)
      if (auto* tag = dynamic_cast<T*>(entry->Object)) tags.push_back(tag);
  return tags;
}

// The DefineSprite of a sprite id, or none.
inline TSWFDefineSprite* SpriteOf(const TSWFStreamReader& reader, uint16_t id) {
  for (auto* sprite : TagsOf<TSWFDefineSprite>(reader, 39))
    if (sprite->SpriteID == id) return sprite;
  return nullptr;
}

inline Codes CodesOf(const TSWFObjectList& tags) {
  Codes codes;
  for (const auto& tag : tags) codes.push_back(tag->TagID);
  return codes;
}

}  // namespace marvique::test
