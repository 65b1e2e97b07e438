#pragma once
// Errors of the SWF core. Reading malformed input raises ESWFReadError with a
// message that says what was being read and where; the stream reader turns a
// failure inside one tag into a raw tag and carries on.

#include <stdexcept>
#include <string>

namespace marvique {

class ESWFError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ESWFReadError : public ESWFError {
 public:
  using ESWFError::ESWFError;
};

}  // namespace marvique
