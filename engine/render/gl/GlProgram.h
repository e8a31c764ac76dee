#pragma once
// GlProgram: a linked GLSL program made from one vertex and one fragment shader. A source that does not
// compile or link logs an error with the driver's message (naming the program) and leaves the program
// invalid: valid() is false, Use() binds nothing, and uniform setters do nothing. Needs a current GL
// context for its whole life; not copyable.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine::render {

class GlProgram {
public:
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return _id != 0; }
    unsigned id() const { return _id; }
    void Use() const;

    // Uniforms of the program bound by Use(); unknown names are ignored (the compiler drops unused ones).
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const glm::vec3& v);
    void Set(const char* name, const glm::vec4& v);
    void Set(const char* name, const glm::mat4& v);
    // Uniform arrays from their first element, `count` elements.
    void Set(const char* name, const float* v, int count);
    void Set(const char* name, const glm::vec4* v, int count);
    void Set(const char* name, const glm::mat4* v, int count);

private:
    int Location(const char* name);

    std::string _name;
    unsigned _id = 0;
    std::unordered_map<std::string, int> _locations;
};

}  // namespace engine::render
