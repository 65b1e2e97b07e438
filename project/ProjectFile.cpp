// Opening and saving project files.

#include "project/FileIO.h"
#include "project/SiteProject.h"
#include "project/TextCodec.h"

namespace marvique {

void TSiteProject::OpenFile(const std::filesystem::path& path) {
  std::string text = DecodeTextFile(ReadWholeFile(path));
  // A wrapped template holds the project text between its first tags.
  if (auto inner = RecordContent(text, "<TemplateFile1>", "</TemplateFile1>")) text = std::string(*inner);
  TSiteProject next = *this;
  // Opening starts without the 3D photos and the external clip of the project open before.
  next.SetTextBlock("3D_Photos", "");
  next.Settings().SetText(TSettingGroup::MovieClip, "PageEffect_filename1", "None");
  try {
    next.ReadProjectText(text);
  } catch (const TProjectError& e) {
    throw TProjectError("cannot load \"" + path.string() + "\": " + e.what());
  }
  next.filePath = path;
  *this = std::move(next);
}

void TSiteProject::SaveToFile(const std::filesystem::path& path) {
  WriteWholeFile(path, EncodeUtf16LE(WriteProjectText(), true));
  filePath = path;
}

}  // namespace marvique
