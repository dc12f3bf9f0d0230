#pragma once
// A picture of a scene written as a PNG file, without a display: the whole
// path behind a screenshot. Needs SdlLibraries alive (video not required).

#include <string>

namespace engine {
struct FrameRecord;
}

namespace platform::sdl {

// Renders `scene` once as it looks on a width × height screen and writes the
// PNG to `path`, replacing any file there. False with `error` set, and no
// file written, on any failure (no font, no memory, a text that cannot be
// drawn, the file cannot be written).
bool WriteScenePicture(const engine::FrameRecord& picture, int width, int height, const std::string& path,
                       const std::string& fontPath, std::string& error);

}  // namespace platform::sdl
