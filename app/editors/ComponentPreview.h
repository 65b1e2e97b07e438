#pragma once
// The component preview of the editors (a border style, a frame effect): a
// small movie one and a half times the component's size with the component
// in its middle, saved as tempd2.swf in the working folder.

#include <filesystem>

namespace marvique {

// Writes the preview of `component` to `output` (uncompressed, version 6, 12
// frames per second, no background colour): the component as a sprite at depth
// 1, moved by a quarter of its size. False, writing nothing, when the component
// file does not exist (the view then keeps demo.swf).
bool WriteComponentPreview(const std::filesystem::path& component, const std::filesystem::path& output);

}  // namespace marvique
