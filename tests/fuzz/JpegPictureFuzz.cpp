// Fuzz target of the JPEG readers: the header scan, the decoder and the re-encoding of pictures whose header gives no size (progressive files): any bytes are taken as a .jpg picture file,
// decoded, made a bitmap character, shown and written.

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  marvique::fuzz::ExercisePicture({data, size}, ".jpg");
  return 0;
}
