/*
 * Builds a GL program from two shader sources and sets its uniforms by name. The constructor
 * compiles both shaders, links them and leaves _id at 0 if any step fails. Use and Location test
 * that id, so an invalid program turns every later call into a no-op. The setters go through
 * Location, which remembers each name's answer, and they write to whichever program is bound, so
 * Use has to come first.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Debug.h"

namespace engine::render {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null. At least one zeroed char is kept, so an
    // empty log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, a name GL never gives a shader, so the constructor can test the result
// directly.
GLuint Compile(const std::string& name, GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Debug::LogError("render: the " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        " shader of '" + name + "' does not compile: " + InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource) : _name(std::move(name)) {
    GLuint vs = Compile(_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(_name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both sources have been compiled by now, so errors in both are logged in one run.
    if (vs && fs) {
        _id = glCreateProgram();
        glAttachShader(_id, vs);
        glAttachShader(_id, fs);
        glLinkProgram(_id);
        GLint ok = GL_FALSE;
        glGetProgramiv(_id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            Debug::LogError("render: the program '" + _name + "' does not link: " + InfoLog(_id, true));
            glDeleteProgram(_id);
            _id = 0;
        }
    }
    // A shader attached to a program is only marked for deletion here and lives until that program
    // is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

void GlProgram::Use() const {
    if (_id) glUseProgram(_id);
}

int GlProgram::Location(const char* name) {
    if (!_id) return -1;
    auto it = _locations.find(name);
    // A missing uniform is stored as -1 too, so GL is asked only once for each name.
    if (it == _locations.end()) it = _locations.emplace(name, glGetUniformLocation(_id, name)).first;
    return it->second;
}

void GlProgram::Set(const char* name, int v) {
    if (int l = Location(name); l >= 0) glUniform1i(l, v);
}
void GlProgram::Set(const char* name, float v) {
    if (int l = Location(name); l >= 0) glUniform1f(l, v);
}
void GlProgram::Set(const char* name, const glm::vec3& v) {
    if (int l = Location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::vec4& v) {
    if (int l = Location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat4& v) {
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}

// In the array setters, the count test also keeps v from being read when there are no elements.
void GlProgram::Set(const char* name, const float* v, int count) {
    if (int l = Location(name); l >= 0 && count > 0) glUniform1fv(l, count, v);
}
void GlProgram::Set(const char* name, const glm::vec4* v, int count) {
    if (int l = Location(name); l >= 0 && count > 0) glUniform4fv(l, count, glm::value_ptr(v[0]));
}
void GlProgram::Set(const char* name, const glm::mat4* v, int count) {
    if (int l = Location(name); l >= 0 && count > 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace engine::render
