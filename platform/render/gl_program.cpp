/*
 * Builds a GL program from two source strings. Each stage is compiled on its own, and the two are
 * linked only if both succeeded. Whichever step fails leaves its message in one shared string,
 * which is logged once at the end. The calls need a current GL context, the destructor's included.
 */
#include "platform/render/gl_program.h"

#include "platform/core/log.h"

#include <string>

namespace qt {
namespace {

// Returns 0 on failure, with the driver's message in `error`, cut to 1023 characters.
GLuint compile(GLenum kind, const std::string& text, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char message[1024] = {};
    glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
    error = message;
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
                      Log& log) {
    std::string error;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    // Skipped after a vertex failure, so the first message is the one logged.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (vertex && fragment) {
        id_ = glCreateProgram();
        glAttachShader(id_, vertex);
        glAttachShader(id_, fragment);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char message[1024] = {};
            glGetProgramInfoLog(id_, sizeof(message), nullptr, message);
            error = message;
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    // The program is linked or gone by now. GL keeps a shader that is still attached until its
    // program is deleted.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    if (!id_) log.error(std::string("renderer: shader ") + name + " failed: " + error);
    return id_ != 0;
}

} // namespace qt
