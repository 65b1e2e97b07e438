#pragma once
// Sound tags: event sounds (DefineSound, StartSound, StartSound2) and
// streaming sound (SoundStreamHead, SoundStreamHead2, SoundStreamBlock).

#include <cstdint>
#include <string>
#include <vector>

#include "swf/SWFObject.h"

namespace marvique {

struct TSWFSoundEnvelope {
  uint32_t Pos44 = 0;
  uint16_t LeftLevel = 0, RightLevel = 0;
};

// How an event sound plays: sync flags, in and out points, loops, envelope.
struct TSWFSoundInfo {
  bool SyncStop = false, SyncNoMultiple = false;
  bool HasInPoint = false, HasOutPoint = false, HasLoops = false;
  // Written when there are envelope points, or when read with the flag.
  bool HasEnvelope = false;
  uint32_t InPoint = 0, OutPoint = 0;
  uint16_t LoopCount = 0;
  std::vector<TSWFSoundEnvelope> Envelope;
  uint8_t Reserved = 0;  // the two leading bits as read

  void Read(TBitsEngine& be);
  void Write(TBitsEngine& be) const;
  void Describe(TSWFRecordSink& out) const;
};

// Sound compression codes.
enum TSWFSoundFormat : uint8_t { sfUncompressed = 0, sfADPCM = 1, sfMP3 = 2, sfUncompressedLE = 3, sfNellymoser16 = 4,
                                 sfNellymoser8 = 5, sfNellymoser = 6, sfSpeex = 11 };

class TSWFDefineSound : public TSWFCopyAssign<TSWFDefineSound, TSWFDataObject> {
 public:
  TSWFDefineSound() : TSWFCopyAssign(14) {}
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitDefinedIds(const TCharacterIdVisitor& visit) override { visit(SoundID); }
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t SoundID = 0;
  uint8_t SoundFormat = 0;  // 4 bits
  uint8_t SoundRate = 0;    // 2 bits: 5.5, 11, 22, 44 kHz
  bool SoundSize16 = true;  // 16-bit samples
  bool Stereo = false;
  uint32_t SampleCount = 0;
  int16_t SeekSamples = 0;  // MP3 only
};

// StartSound (15) and StartSound2 (89, a class name instead of the id).
class TSWFStartSound : public TSWFCopyAssign<TSWFStartSound> {
 public:
  TSWFStartSound() : TSWFStartSound(15) {}
  uint8_t MinVersion() const override { return TagID == 89 ? 9 : 1; }
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void VisitReferencedIds(const TCharacterIdVisitor& visit) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint16_t SoundID = 0;
  std::string SoundClassName;
  TSWFSoundInfo SoundInfo;

 protected:
  explicit TSWFStartSound(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFStartSound2 : public TSWFStartSound {
 public:
  TSWFStartSound2() : TSWFStartSound(89) {}
};

// SoundStreamHead (18) and SoundStreamHead2 (45).
class TSWFSoundStreamHead : public TSWFCopyAssign<TSWFSoundStreamHead> {
 public:
  TSWFSoundStreamHead() : TSWFSoundStreamHead(18) {}
  uint8_t MinVersion() const override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  // Later SoundStreamBlock tags depend on the stream's compression.
  void UpdateReadContext(TSWFReadContext& context) const override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint8_t Reserved = 0;  // 4 bits
  uint8_t PlaybackRate = 0;
  bool PlaybackSize16 = true, PlaybackStereo = false;
  uint8_t StreamCompression = 0;
  uint8_t StreamRate = 0;
  bool StreamSize16 = true, StreamStereo = false;
  uint16_t SampleCount = 0;
  int16_t LatencySeek = 0;
  // LatencySeek is written for MP3 streams; a head read without it stays so.
  bool HasLatencySeek = true;

 protected:
  explicit TSWFSoundStreamHead(uint16_t tagID) : TSWFCopyAssign(tagID) {}
};

class TSWFSoundStreamHead2 : public TSWFSoundStreamHead {
 public:
  TSWFSoundStreamHead2() : TSWFSoundStreamHead(45) {}
};

// SoundStreamBlock (19): one frame's sound data; MP3 blocks start with the
// sample count and the seek samples.
class TSWFSoundStreamBlock : public TSWFCopyAssign<TSWFSoundStreamBlock, TSWFDataObject> {
 public:
  TSWFSoundStreamBlock() : TSWFCopyAssign(19) {}
  void SetReadContext(const TSWFReadContext& context) override;
  void ReadFromStream(TBitsEngine& be) override;
  void WriteTagBody(TBitsEngine& be) override;
  void DescribeRecords(TSWFRecordSink& out) const override;

  uint8_t StreamSoundFormat = 0;  // compression of the stream head
  uint16_t SampleCount = 0;
  int16_t SeekSamples = 0;
};

void RegisterSoundTags();

}  // namespace marvique
