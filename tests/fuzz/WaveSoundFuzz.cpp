// Fuzz target of the WAVE/RIFF reader (PCM, Microsoft ADPCM, MPEG audio in a WAVE file): any bytes are taken as a .wav file, described,
// decoded, made a sound character and written.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  marvique::fuzz::ExerciseSound({data, size}, ".wav");
  return 0;
}
