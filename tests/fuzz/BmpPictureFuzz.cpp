// Fuzz target of the BMP reader: every bit depth, RLE, bit masks, both header forms: any bytes are taken as a .bmp picture file,
// decoded, made a bitmap character, shown and written.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  marvique::fuzz::ExercisePicture({data, size}, ".bmp");
  return 0;
}
