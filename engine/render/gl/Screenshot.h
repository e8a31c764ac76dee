#pragma once
// Screenshots: the pixels of the bound read framebuffer (the window's back buffer before the swap, or
// a framebuffer object), over the current viewport, as 8-bit RGB, and PNG files of them. Alpha is
// dropped: cameras clear with an alpha that says nothing about the picture. Needs a current GL context.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

struct FrameCapture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top down, 3 bytes a pixel

    // The pixel at (x, y) counted from the bottom-left, as GL and Camera::WorldToScreenPoint count;
    // black outside the picture.
    std::array<std::uint8_t, 3> At(int x, int y) const;
};

FrameCapture CaptureFrame();

// Writes `capture` as a PNG, making the file's folder when it is missing. A path that cannot be written
// or an empty capture logs an error naming the path and returns false.
bool WritePng(const std::string& path, const FrameCapture& capture);

// CaptureFrame then WritePng.
bool SaveScreenshot(const std::string& path);

}  // namespace engine::render
