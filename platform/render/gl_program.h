#pragma once
// A linked GLSL ES 3.00 program (renderer internals; game code never sees GL).

#include <epoxy/gl.h>
#include <string>

namespace qt {

class Log;

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (and one log line naming `name` and the compiler's message) on failure.
    bool build(const char* name, const std::string& vertexSource, const std::string& fragmentSource,
               Log& log);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

} // namespace qt
