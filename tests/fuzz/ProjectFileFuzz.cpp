// Fuzz target of the project reader: any bytes are opened as a project file
// (the four encodings, the template wrapper) and read as a project text of
// their own. A refused file must raise TProjectError and leave the project as
// it was; a project that was read must write a text that reads back to a
// project that writes that same text again.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "project/SiteProject.h"
#include "project/TextCodec.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace marvique;

namespace {

// Every input starts from a fresh project, whose text is the same each time.
const std::string& FreshText() {
  static const std::string text = TSiteProject().WriteProjectText();
  return text;
}

void ReadAndWriteBack(TSiteProject& project, const std::function<void()>& read) {
  const std::string& before = FreshText();
  try {
    read();
  } catch (const TProjectError&) {
    if (project.WriteProjectText() != before) fuzz::Finding("a refused project changed the open one");
    return;
  }
  const std::string written = project.WriteProjectText();
  TSiteProject again;
  try {
    again.ReadProjectText(written);
  } catch (const TProjectError& e) {
    fuzz::Finding("a written project text does not read back", e.what());
  }
  if (again.WriteProjectText() != written) fuzz::Finding("a written project text reads back as another project");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  TSiteProject fromFile;
  ReadAndWriteBack(fromFile, [&] { fromFile.OpenFile(fuzz::ScratchFile(input, ".fls")); });
  // The bytes as a text of their own, unless opening the file read just that
  // text (no byte order mark, nothing to convert, no wrapper): a second read of
  // the same text would only double the cost of every input.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (DecodeTextFile(input) == text && !RecordContent(text, "<TemplateFile1>", "</TemplateFile1>")) return 0;
  TSiteProject fromText;
  ReadAndWriteBack(fromText, [&] { fromText.ReadProjectText(text); });
  return 0;
}
