#pragma once
// The tag factory: tag code -> class. Each group of tag classes registers its
// classes once, from the function the registry calls on first use (see
// TagRegistry.cpp); codes without a class become raw tags.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "swf/SWFObject.h"

namespace marvique {

using TSWFTagFactory = std::unique_ptr<TSWFObject> (*)();

// Registers the class for `tagID` (called by the groups' Register*Tags functions).
void RegisterTagClass(uint16_t tagID, TSWFTagFactory factory);

template <typename T>
void RegisterTagClass(uint16_t tagID) {
  RegisterTagClass(tagID, []() -> std::unique_ptr<TSWFObject> { return std::make_unique<T>(); });
}

// True for the codes of tags that define exactly one character, whose body
// starts with its character id (shapes, bitmaps, fonts, texts, buttons,
// sounds, sprites, morph shapes, video streams, binary data).
bool DefinesOneCharacter(uint16_t tagID);

// True when a class is registered for the code.
bool IsTagRegistered(uint16_t tagID);

// A new, empty tag object of the class registered for the code; any other
// code gives a TSWFByteCodeTag that keeps the code ("Uniknow tag").
std::unique_ptr<TSWFObject> CreateTagObject(uint16_t tagID);

// A new object of the tag's class holding a copy of it (through Assign); a raw
// tag stays raw with its stored code and message.
std::unique_ptr<TSWFObject> CopyTagObject(const TSWFObject& tag);

// The tag's name as listings show it: the class name without "TSWF" for every
// code of the tag table (registered or not), "NameCharacter" for 40, "Error Tag"
// for the raw-tag marker 240, otherwise "Unknown " and the code.
std::string TagName(uint16_t tagID);

// Reads one tag body into a new object of the class for `tagID`, with the
// reading context. A body the class cannot read becomes a TSWFByteCodeTag
// (TagID RawTagCode) holding the bytes and the reason, so nothing is lost.
// Updates the context after a successful read (see UpdateReadContext).
std::unique_ptr<TSWFObject> ReadTagObject(uint16_t tagID, std::span<const uint8_t> body, bool longHeader,
                                          TSWFReadContext& context);

// Reads `body` into an existing object: sets the context, BodySize and
// LongHeader, reads, and keeps bytes the reader left over as TrailingBytes.
// Exceptions of the reader pass through.
void ReadTagBody(TSWFObject& tag, std::span<const uint8_t> body, bool longHeader, const TSWFReadContext& context);

}  // namespace marvique
