#pragma once
// What the parts of SceneRenderer share beyond its class: the scene renderer is one class over four files,
// SceneRenderer.cpp (GPU copies, framebuffers and the frame), SceneGather.cpp (what to draw and with which
// lights), SceneShadowPass.cpp (the shadow map) and SceneMeshPass.cpp (the meshes, strips and quads).
// Not for use outside engine/render/gl.
#include <epoxy/gl.h>

#include <cstddef>
#include <glm/glm.hpp>

namespace engine::render {

// Sets the four model-matrix columns, the colour and the parameters of an instance layout at `base` ...
inline void InstanceAttributes(GLuint base, GLsizei stride, std::size_t offset) {
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(base + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + i * sizeof(glm::vec4)));
    glVertexAttribPointer(base + 4, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(glm::mat4)));
    glVertexAttribPointer(base + 5, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + sizeof(glm::mat4) + sizeof(glm::vec4)));
}

}  // namespace engine::render
