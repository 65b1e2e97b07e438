/*
 * Runs one fuzz input through a media reader and then through a movie. The bytes go to a scratch
 * file, a reader decodes it, and the result becomes a character in a fresh movie that is written
 * and split again by the SWF reader. A decode error of the expected kind ends the run quietly. A
 * picture that loaded but cannot be written, or a decoded picture with no pixels, is a finding
 * that aborts.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "authoring/FlashObjects.h"
#include "authoring/ImageFile.h"
#include "authoring/ImageReader.h"
#include "authoring/SoundReader.h"
#include "swf/SWFError.h"

namespace marvique::fuzz {

void ExercisePicture(std::span<const uint8_t> data, const std::string& extension) {
  const std::filesystem::path file = ScratchFile(data, extension);
  try {
    TImageBuffer picture = LoadPicture(file);
    // A decode that returns without throwing must yield at least a 1 x 1 picture.
    if (picture.Width() < 1 || picture.Height() < 1) Finding("a decoded picture is empty");
  } catch (const EImageError&) {
  }
  auto movie = NewMovie();
  TFlashImage* image = nullptr;
  try {
    image = &movie->AddImage(file);
  } catch (const EImageError&) {
    // Without a bitmap character there is nothing to show or write, so the run ends here.
    return;
  }
  TFlashShape& frame = movie->AddRectangle(0, 0, 50, 40);
  frame.AddImageFill(*image, image->Width, image->Height, ifmClip);
  movie->PlaceObject(&frame, 1);
  try {
    WriteAndReadBack(*movie);
  } catch (const std::runtime_error& e) {
    Finding("a picture that loaded cannot be written", e.what());
  }
}

void ExerciseSound(std::span<const uint8_t> data, const std::string& extension) {
  const std::filesystem::path file = ScratchFile(data, extension);
  {
    // The braces end the reader's life before AddSound takes the same file again.
    TWaveReader reader(file);
    // A reader that could not describe the sound must say why in Problem.
    if (!reader.Described() && reader.Problem.empty()) Finding("a sound without a description gives no reason");
    reader.ReadSamples();
    reader.ReadAudioData();
  }
  auto movie = NewMovie();
  TFlashSound& sound = movie->AddSound(file);
  movie->ExportAsset("bgsound", sound.GetCharacterId());
  movie->StartSound(sound.GetCharacterId());
  try {
    WriteAndReadBack(*movie);
  } catch (const std::runtime_error& e) {
    Finding("a sound that was taken cannot be written", e.what());
  }
}

}  // namespace marvique::fuzz
