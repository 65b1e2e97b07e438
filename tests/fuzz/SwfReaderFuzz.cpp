// Fuzz target of the SWF reader: any bytes are loaded as a SWF file (plain,
// zlib or LZMA), split into tag objects with action blocks raw and parsed,
// described, copied, renumbered and written again. A compressed body may be
// refused with ESWFReadError; anything else that escapes and any sanitizer
// report stop the run. With MARVIQUE_FUZZ_STRICT=1 in the environment, a
// rebuilt body that does not settle into reading back to itself stops it too
// (a writer that does not reproduce what its reader took from malformed data).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "swf/SWFError.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"

namespace {

using namespace marvique;

// Takes every record a tag describes and drops it.
class TNullSink : public TSWFRecordSink {
 public:
  void BeginRecord(std::string_view) override {}
  void EndRecord() override {}
  void BeginList(std::string_view) override {}
  void EndList() override {}
  void Int(std::string_view, int64_t) override {}
  void Float(std::string_view, double) override {}
  void Bool(std::string_view, bool) override {}
  void Text(std::string_view, std::string_view) override {}
  void Data(std::string_view, std::span<const uint8_t>) override {}
};

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

void Exercise(const TSWFTagInfoList& tags) {
  TNullSink sink;
  for (const auto& entry : tags) {
    if (!entry->Object) continue;
    entry->Object->DescribeRecords(sink);
    entry->Object->MinVersion();
    CopyTagObject(*entry->Object);
    Exercise(entry->SubTags);
  }
}

void RoundTrip(std::span<const uint8_t> data, bool parseActions) {
  TSWFStreamReader reader;
  reader.MaxBodySize = size_t{16} << 20;
  try {
    reader.LoadFromStream(data);
  } catch (const ESWFReadError&) {
    return;  // a refused compressed body or header: a clear error
  }
  reader.ParseTags(true, parseActions);
  Exercise(reader.TagList);
  try {
    reader.RenumberCharacters(1000);
  } catch (const ESWFError&) {
    // more characters than ids above 1000: a clear error
  }
  reader.MakeStream();
  std::vector<uint8_t> once = reader.MainStream();
  std::vector<uint8_t> file;
  reader.SaveToStream(file);
  static const bool strict = std::getenv("MARVIQUE_FUZZ_STRICT") != nullptr;
  if (!strict) return;
  // Rebuilding settles: a tag cut short the first time is complete in the
  // rebuilt body and is parsed (and possibly repaired, such as a rectangle
  // whose minimum lay above its maximum) the second time; from then on a
  // rebuilt body reads back to itself.
  std::vector<uint8_t> previous = once;
  for (int round = 0; round < 2; ++round) {
    TSWFStreamReader again;
    again.SWFHeader = reader.SWFHeader;
    again.SetMainStream(previous);
    again.ParseTags(true, parseActions);
    again.MakeStream();
    if (round == 1 && again.MainStream() != previous) Finding("a rebuilt body does not read back to itself");
    previous = again.MainStream();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    RoundTrip({data, size}, false);
    RoundTrip({data, size}, true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "exception: %s\n", e.what());
    Finding("an exception escaped the reader or writer");
  }
  return 0;
}
