/*
 * Reads the current viewport back from GL as RGB bytes and encodes them as a PNG. GL delivers the
 * bottom row first, so CaptureFrame reverses the rows while copying, and At turns y round again
 * for callers who count from the bottom. An empty viewport gives an empty capture, which WritePng
 * refuses.
 */
#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::render {

std::array<std::uint8_t, 3> FrameCapture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    // In a 4 by 3 picture, At(1, 0) reads stored row 2, so i = (2 * 4 + 1) * 3 = 27.
    std::size_t i =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

FrameCapture CaptureFrame() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    FrameCapture c;
    c.width = std::max(viewport[2], 0);
    c.height = std::max(viewport[3], 0);
    const std::size_t row = static_cast<std::size_t>(c.width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(c.height));
    if (bottomUp.empty()) return c;
    // Rows must be packed without gaps to fit bottomUp. With GL's default alignment of 4, a row 5
    // pixels wide would take 16 bytes instead of 15 and the read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(viewport[0], viewport[1], c.width, c.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    c.rgb.resize(bottomUp.size());
    for (int y = 0; y < c.height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)), row,
                    c.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(c.height - 1 - y)));
    return c;
}

bool WritePng(const std::string& path, const FrameCapture& capture) {
    if (capture.width <= 0 || capture.height <= 0 ||
        capture.rgb.size() != static_cast<std::size_t>(capture.width) * static_cast<std::size_t>(capture.height) * 3) {
        Debug::LogError("screenshot: nothing to save to '" + path + "' (the picture is empty)");
        return false;
    }
    // Taking an error code keeps create_directories from throwing; if the folder cannot be made,
    // the write below fails and logs it.
    std::error_code ec;
    if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ec);
    if (!stbi_write_png(path.c_str(), capture.width, capture.height, 3, capture.rgb.data(), capture.width * 3)) {
        Debug::LogError("screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path) { return WritePng(path, CaptureFrame()); }

}  // namespace engine::render
