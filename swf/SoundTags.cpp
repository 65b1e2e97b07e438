/*
 * Reads, writes and describes the event and streaming sound tags; each WriteTagBody emits the
 * fields in the same order its ReadFromStream consumes them. StartSound and StartSound2 share one
 * class and one TSWFSoundInfo, and they branch on TagID rather than on type. Streaming sound
 * depends on call order: a SoundStreamHead stores its compression in the read context through
 * UpdateReadContext. A later SoundStreamBlock receives that value in SetReadContext before its
 * ReadFromStream, so a block reads its MP3 prefix only when the context says MP3.
 */
#include "swf/SoundTags.h"

#include "swf/SWFError.h"
#include "swf/TagRegistry.h"

namespace marvique {

// ---------------------------------------------------------------- sound info

void TSWFSoundInfo::Read(TBitsEngine& be) {
  // Two reserved bits, then six flag bits. The optional fields follow in a fixed order: in point,
  // out point, loop count, envelope.
  Reserved = static_cast<uint8_t>(be.GetBits(2));
  SyncStop = be.GetBit();
  SyncNoMultiple = be.GetBit();
  HasEnvelope = be.GetBit();
  HasLoops = be.GetBit();
  HasOutPoint = be.GetBit();
  HasInPoint = be.GetBit();
  if (HasInPoint) InPoint = be.ReadDWord();
  if (HasOutPoint) OutPoint = be.ReadDWord();
  if (HasLoops) LoopCount = be.ReadWord();
  Envelope.clear();
  if (HasEnvelope) {
    uint8_t points = be.ReadByte();
    // The whole envelope is checked before the loop, at 8 bytes per point (a DWord and two words).
    // For example, 10 points need 80 bytes.
    be.Require(size_t{points} * 8, "sound envelope");
    for (uint8_t i = 0; i < points; ++i) {
      TSWFSoundEnvelope point;
      point.Pos44 = be.ReadDWord();
      point.LeftLevel = be.ReadWord();
      point.RightLevel = be.ReadWord();
      Envelope.push_back(point);
    }
  }
}

void TSWFSoundInfo::Write(TBitsEngine& be) const {
  // The point count is written as a single byte, so a longer envelope throws before anything is
  // written.
  if (Envelope.size() > 255) throw ESWFError("a sound envelope holds at most 255 points");
  // The envelope flag goes out when HasEnvelope was read as set or when points exist. A flag read
  // with 0 points writes back a count of 0.
  bool hasEnvelope = HasEnvelope || !Envelope.empty();
  be.WriteBits(Reserved, 2);
  be.WriteBit(SyncStop);
  be.WriteBit(SyncNoMultiple);
  be.WriteBit(hasEnvelope);
  be.WriteBit(HasLoops);
  be.WriteBit(HasOutPoint);
  be.WriteBit(HasInPoint);
  if (HasInPoint) be.WriteDWord(InPoint);
  if (HasOutPoint) be.WriteDWord(OutPoint);
  if (HasLoops) be.WriteWord(LoopCount);
  if (hasEnvelope) {
    be.WriteByte(static_cast<uint8_t>(Envelope.size()));
    for (const TSWFSoundEnvelope& point : Envelope) {
      be.WriteDWord(point.Pos44);
      be.WriteWord(point.LeftLevel);
      be.WriteWord(point.RightLevel);
    }
  }
}

void TSWFSoundInfo::Describe(TSWFRecordSink& out) const {
  out.BeginRecord("soundInfo");
  out.Bool("syncStop", SyncStop);
  out.Bool("syncNoMultiple", SyncNoMultiple);
  if (HasInPoint) out.Int("inPoint", InPoint);
  if (HasOutPoint) out.Int("outPoint", OutPoint);
  if (HasLoops) out.Int("loopCount", LoopCount);
  // Uses the same rule as Write for whether the envelope appears.
  if (HasEnvelope || !Envelope.empty()) {
    out.BeginList("envelope");
    for (const TSWFSoundEnvelope& point : Envelope) {
      out.BeginRecord("");
      out.Int("pos44", point.Pos44);
      out.Int("leftLevel", point.LeftLevel);
      out.Int("rightLevel", point.RightLevel);
      out.EndRecord();
    }
    out.EndList();
  }
  out.EndRecord();
}

// ---------------------------------------------------------------- DefineSound

uint8_t TSWFDefineSound::MinVersion() const {
  // Format 2 (MP3) and format 3 (little-endian uncompressed) give 4, format 6 gives 6, and every
  // other code, including 4, 5 and 11, gives 1.
  if (SoundFormat == sfMP3 || SoundFormat == sfUncompressedLE) return 4;
  if (SoundFormat == sfNellymoser) return 6;
  return 1;
}

void TSWFDefineSound::ReadFromStream(TBitsEngine& be) {
  SoundID = be.ReadWord();
  SoundFormat = static_cast<uint8_t>(be.GetBits(4));
  SoundRate = static_cast<uint8_t>(be.GetBits(2));
  SoundSize16 = be.GetBit();
  Stereo = be.GetBit();
  SampleCount = be.ReadDWord();
  // SeekSamples is present only in MP3 sounds; the unsigned word is reinterpreted as int16_t, so
  // 0xFFFF reads as -1.
  if (SoundFormat == sfMP3) SeekSamples = static_cast<int16_t>(be.ReadWord());
  ReadData(be);
}

void TSWFDefineSound::WriteTagBody(TBitsEngine& be) {
  be.WriteWord(SoundID);
  be.WriteBits(SoundFormat, 4);
  be.WriteBits(SoundRate, 2);
  be.WriteBit(SoundSize16);
  be.WriteBit(Stereo);
  be.WriteDWord(SampleCount);
  if (SoundFormat == sfMP3) be.WriteWord(static_cast<uint16_t>(SeekSamples));
  WriteData(be);
}

void TSWFDefineSound::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("soundID", SoundID);
  out.Int("format", SoundFormat);
  out.Int("rate", SoundRate);
  out.Bool("size16", SoundSize16);
  out.Bool("stereo", Stereo);
  out.Int("sampleCount", SampleCount);
  if (SoundFormat == sfMP3) out.Int("seekSamples", SeekSamples);
  out.Data("soundData", Data);
}

// ---------------------------------------------------------------- StartSound, StartSound2

void TSWFStartSound::ReadFromStream(TBitsEngine& be) {
  // StartSound2 (89) carries a class name where StartSound carries a character id; the rest of the
  // body is the same.
  if (TagID == 89)
    SoundClassName = be.ReadString();
  else
    SoundID = be.ReadWord();
  SoundInfo.Read(be);
}

void TSWFStartSound::WriteTagBody(TBitsEngine& be) {
  if (TagID == 89)
    be.WriteString(SoundClassName);
  else
    be.WriteWord(SoundID);
  SoundInfo.Write(be);
}

void TSWFStartSound::VisitReferencedIds(const TCharacterIdVisitor& visit) {
  // Only code 15 references a character by id; StartSound2 names a class, so it reports nothing.
  if (TagID == 15) visit(SoundID);
}

void TSWFStartSound::DescribeRecords(TSWFRecordSink& out) const {
  if (TagID == 89)
    out.Text("soundClassName", SoundClassName);
  else
    out.Int("soundID", SoundID);
  SoundInfo.Describe(out);
}

// ---------------------------------------------------------------- stream heads and blocks

uint8_t TSWFSoundStreamHead::MinVersion() const {
  // MP3 gives 4 for both head codes. SoundStreamHead2 otherwise gives 6 for format 6 and 3 for
  // anything else. SoundStreamHead with a non-MP3 format gives 1.
  if (StreamCompression == sfMP3) return 4;
  if (TagID == 45) return StreamCompression == sfNellymoser ? 6 : 3;
  return 1;
}

void TSWFSoundStreamHead::ReadFromStream(TBitsEngine& be) {
  // The first byte holds the reserved nibble and the playback settings; the second holds the
  // stream's compression, rate, size and channels.
  Reserved = static_cast<uint8_t>(be.GetBits(4));
  PlaybackRate = static_cast<uint8_t>(be.GetBits(2));
  PlaybackSize16 = be.GetBit();
  PlaybackStereo = be.GetBit();
  StreamCompression = static_cast<uint8_t>(be.GetBits(4));
  StreamRate = static_cast<uint8_t>(be.GetBits(2));
  StreamSize16 = be.GetBit();
  StreamStereo = be.GetBit();
  SampleCount = be.ReadWord();
  // LatencySeek is taken only for MP3 and only if at least two bytes remain. A head that ends
  // after SampleCount clears HasLatencySeek, so Write also omits it.
  HasLatencySeek = StreamCompression == sfMP3 && be.Remaining() >= 2;
  if (HasLatencySeek) LatencySeek = static_cast<int16_t>(be.ReadWord());
}

void TSWFSoundStreamHead::WriteTagBody(TBitsEngine& be) {
  be.WriteBits(Reserved, 4);
  be.WriteBits(PlaybackRate, 2);
  be.WriteBit(PlaybackSize16);
  be.WriteBit(PlaybackStereo);
  be.WriteBits(StreamCompression, 4);
  be.WriteBits(StreamRate, 2);
  be.WriteBit(StreamSize16);
  be.WriteBit(StreamStereo);
  be.WriteWord(SampleCount);
  if (StreamCompression == sfMP3 && HasLatencySeek) be.WriteWord(static_cast<uint16_t>(LatencySeek));
}

void TSWFSoundStreamHead::UpdateReadContext(TSWFReadContext& context) const {
  // ReadTagObject calls this only after a successful read, so every later tag read with the same
  // context sees this compression.
  context.StreamSoundFormat = StreamCompression;
}

void TSWFSoundStreamHead::DescribeRecords(TSWFRecordSink& out) const {
  out.Int("playbackRate", PlaybackRate);
  out.Bool("playbackSize16", PlaybackSize16);
  out.Bool("playbackStereo", PlaybackStereo);
  out.Int("streamCompression", StreamCompression);
  out.Int("streamRate", StreamRate);
  out.Bool("streamSize16", StreamSize16);
  out.Bool("streamStereo", StreamStereo);
  out.Int("sampleCount", SampleCount);
  if (StreamCompression == sfMP3 && HasLatencySeek) out.Int("latencySeek", LatencySeek);
}

void TSWFSoundStreamBlock::SetReadContext(const TSWFReadContext& context) {
  TSWFObject::SetReadContext(context);
  // ReadTagBody calls SetReadContext before ReadFromStream, so the format is in place when the
  // body is parsed.
  StreamSoundFormat = context.StreamSoundFormat;
}

void TSWFSoundStreamBlock::ReadFromStream(TBitsEngine& be) {
  // Only MP3 blocks carry the 4-byte prefix. For any other format, the whole body goes to
  // ReadData.
  if (StreamSoundFormat == sfMP3) {
    SampleCount = be.ReadWord();
    SeekSamples = static_cast<int16_t>(be.ReadWord());
  }
  ReadData(be);
}

void TSWFSoundStreamBlock::WriteTagBody(TBitsEngine& be) {
  // Writing uses the stored StreamSoundFormat, not the head, so a block built here must have it
  // set to match its stream head.
  if (StreamSoundFormat == sfMP3) {
    be.WriteWord(SampleCount);
    be.WriteWord(static_cast<uint16_t>(SeekSamples));
  }
  WriteData(be);
}

void TSWFSoundStreamBlock::DescribeRecords(TSWFRecordSink& out) const {
  if (StreamSoundFormat == sfMP3) {
    out.Int("sampleCount", SampleCount);
    out.Int("seekSamples", SeekSamples);
  }
  out.Data("soundData", Data);
}

// Code 45 uses the SoundStreamHead2 subclass and code 89 uses StartSound2, each sharing its base
// class's code.
void RegisterSoundTags() {
  RegisterTagClass<TSWFDefineSound>(14);
  RegisterTagClass<TSWFStartSound>(15);
  RegisterTagClass<TSWFSoundStreamHead>(18);
  RegisterTagClass<TSWFSoundStreamBlock>(19);
  RegisterTagClass<TSWFSoundStreamHead2>(45);
  RegisterTagClass<TSWFStartSound2>(89);
}

}  // namespace marvique
