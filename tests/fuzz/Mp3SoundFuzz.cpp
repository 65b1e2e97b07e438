// Fuzz target of the MP3 frame analysis and the re-encoding of MP3 audio at rates a movie cannot declare: any bytes are taken as a .mp3 file, described,
// decoded, made a sound character and written.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  marvique::fuzz::ExerciseSound({data, size}, ".mp3");
  return 0;
}
