// marvique-cli swf dump FILE [--json] [--records] | swf roundtrip IN OUT

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "cli/Command.h"
#include "cli/SwfPrinters.h"
#include "swf/SWFObjects.h"
#include "swf/SWFStreams.h"

namespace marvique::cli {

namespace {

// json picks the output form. records makes each tag object describe its records and also makes
// Load parse actions.
struct TDumpOptions {
  bool json = false;
  bool records = false;
};

// Loads a SWF file; a file that is not SWF is an error here.
void Load(TSWFStreamReader& reader, const std::string& file, bool parseActions) {
  reader.LoadFromFile(file);
  if (!reader.IsSWF) throw std::runtime_error(file + " is not a SWF file (it starts with neither FWS, CWS nor ZWS)");
  reader.ParseTags(true, parseActions);
  for (const std::string& warning : reader.Warnings) std::cerr << "marvique-cli: warning: " << file << ": " << warning << "\n";
  // Each top-level entry left as RawTagCode with a TSWFByteCodeTag object is reported with its
  // byte position and message. These are warnings only, and the command goes on.
  for (const auto& entry : reader.TagList)
    if (entry->TagID == TSWFObject::RawTagCode)
      if (auto* raw = dynamic_cast<const TSWFByteCodeTag*>(entry->Object))
        std::cerr << "marvique-cli: warning: " << file << ": tag at byte " << entry->Position
                  << " kept raw: " << raw->Message << "\n";
}

// Writes one object per tag into a "tags" array. Each object holds the file tag code, the name,
// the body length, the long-header flag and the CRC-32 of the body, then any nested tags and
// records.
void JsonTags(TJsonBuilder& json, const TSWFStreamReader& reader, const TSWFTagInfoList& tags,
              const TDumpOptions& options) {
  json.BeginArray("tags");
  for (const auto& entry : tags) {
    std::span<const uint8_t> body = reader.TagBody(*entry);
    json.BeginObject();
    json.Int("code", entry->FileTagID());
    json.String("name", TagName(entry->TagID));
    json.Int("length", entry->BodySize);
    json.Bool("long", entry->IsLong);
    json.Int("crc32", Crc32(body));
    // Nested tags are descended into only when the file code and the parsed TagID are both 39.
    // They go into another "tags" array inside this entry's object.
    if (entry->FileTagID() == 39 && entry->TagID == 39) JsonTags(json, reader, entry->SubTags, options);
    // Records need both --records and a parsed object. They become members of a "records" object
    // inside the entry.
    if (options.records && entry->Object) {
      json.BeginObject("records");
      TJsonRecordSink sink(json);
      entry->Object->DescribeRecords(sink);
      json.EndObject();
    }
    json.EndObject();
  }
  json.EndArray();
}

std::string JsonDump(const TSWFStreamReader& reader, const TDumpOptions& options) {
  const TSWFHeader& h = reader.SWFHeader;
  TJsonBuilder json;
  json.BeginObject();
  json.String("signature", SwfTextToUtf8(h.SignatureText()));
  json.Int("version", h.Version);
  json.Int("fileLength", h.FileLength);
  // The rect array holds Xmin, Xmax, Ymin, Ymax in that order. The empty keys are ignored because
  // entries of an array carry no key.
  json.BeginArray("rect").Int("", h.MovieRect.Xmin).Int("", h.MovieRect.Xmax);
  json.Int("", h.MovieRect.Ymin).Int("", h.MovieRect.Ymax).EndArray();
  json.Number("frameRate", Fixed8ToFloat(h.FrameRate));
  json.Int("frameCount", h.FrameCount);
  JsonTags(json, reader, reader.TagList, options);
  json.EndObject();
  return json.str() + "\n";
}

// Each tag is one line, indented two spaces per level and numbered by its place in its own list,
// ending with the body's CRC-32 as eight lower-case hex digits. Records sit two levels below their
// tag, nested tags one level below.
void TextTags(std::string& out, const TSWFStreamReader& reader, const TSWFTagInfoList& tags, int indent,
              const TDumpOptions& options) {
  for (size_t i = 0; i < tags.size(); ++i) {
    const TSWFTagInfo& entry = *tags[i];
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(reader.TagBody(entry)));
    out.append(static_cast<size_t>(indent) * 2, ' ');
    out += "[" + std::to_string(i) + "] " + std::to_string(entry.FileTagID()) + " " + TagName(entry.TagID) +
           ", " + std::to_string(entry.BodySize) + " bytes" + (entry.IsLong ? " (long header)" : "") +
           ", frame " + std::to_string(entry.Frame) + ", crc32 " + crc + "\n";
    if (options.records && entry.Object) {
      TTextRecordSink sink(out, indent + 2);
      entry.Object->DescribeRecords(sink);
    }
    // Here a TagID of 39 alone is enough to descend; the file code is not checked as it is in
    // JsonTags.
    if (entry.TagID == 39) TextTags(out, reader, entry.SubTags, indent + 1, options);
  }
}

std::string TextDump(const TSWFStreamReader& reader, const std::string& file, const TDumpOptions& options) {
  const TSWFHeader& h = reader.SWFHeader;
  std::string out = file + ": " + h.SignatureText() + " version " + std::to_string(h.Version) + ", file length " +
                    std::to_string(h.FileLength) + "\n";
  out += "stage (xmin, xmax, ymin, ymax) " + std::to_string(h.MovieRect.Xmin) + ", " +
         std::to_string(h.MovieRect.Xmax) + ", " + std::to_string(h.MovieRect.Ymin) + ", " +
         std::to_string(h.MovieRect.Ymax) + " twips; " + JsonNumber(Fixed8ToFloat(h.FrameRate)) + " fps; " +
         std::to_string(h.FrameCount) + " frames; " + std::to_string(reader.TagCount()) + " tags\n";
  TextTags(out, reader, reader.TagList, 1, options);
  return out;
}

// args no longer holds "dump". The flags may come before or after FILE, but any other word
// starting with '-' is refused, and so is a second file.
int Dump(const Args& args) {
  TDumpOptions options;
  std::string file;
  for (const std::string& arg : args) {
    if (arg == "--json")
      options.json = true;
    else if (arg == "--records")
      options.records = true;
    else if (!arg.empty() && arg[0] == '-')
      throw UsageError("unknown option \"" + arg + "\"");
    else if (file.empty())
      file = arg;
    else
      throw UsageError("swf dump takes one file");
  }
  if (file.empty()) throw UsageError("swf dump needs a file");
  TSWFStreamReader reader;
  Load(reader, file, options.records);
  std::cout << (options.json ? JsonDump(reader, options) : TextDump(reader, file, options));
  return 0;
}

int Roundtrip(const Args& args) {
  if (args.size() != 2) throw UsageError("swf roundtrip needs IN and OUT");
  TSWFStreamReader reader;
  Load(reader, args[0], false);
  reader.MakeStream();
  // Same signature and version as read; LZMA files are written with zlib.
  reader.Compressed = reader.SWFHeader.Signature[0] != 'F';
  reader.KeepVersion = true;
  reader.SaveToFile(args[1]);
  size_t raw = 0;
  // Adding the comparison to a size_t counts 1 per raw top-level tag. The count appears in the
  // summary only when it is above 0.
  for (const auto& entry : reader.TagList) raw += entry->TagID == TSWFObject::RawTagCode;
  std::cout << "wrote " << args[1] << ": " << reader.TagCount() << " tags";
  if (raw) std::cout << ", " << raw << " kept raw";
  std::cout << "\n";
  return 0;
}

// args[0] chooses the subcommand, and the rest is passed on without it.
int Run(const Args& args) {
  if (args.empty()) throw UsageError("swf needs a subcommand");
  Args rest(args.begin() + 1, args.end());
  if (args[0] == "dump") return Dump(rest);
  if (args[0] == "roundtrip") return Roundtrip(rest);
  throw UsageError("unknown swf subcommand \"" + args[0] + "\"");
}

const CommandRegistrar registrar({
    "swf",
    "  marvique-cli swf dump FILE [--json] [--records]: header and tag tree of any SWF file\n"
    "  marvique-cli swf roundtrip IN OUT: read every tag into its object and write the movie again",
    Run,
});

}  // namespace

}  // namespace marvique::cli
