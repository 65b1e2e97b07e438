// Fuzz target of the PNG path: any bytes are taken as a .png picture file,
// decoded, made a bitmap character, shown and written.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  marvique::fuzz::ExercisePicture({data, size}, ".png");
  return 0;
}
