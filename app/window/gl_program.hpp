#pragma once
// A linked vertex and fragment shader pair, deleted with the object. Needs a current GL context.

#include <string>

#include "app/window/gl.hpp"

namespace app {

class GlProgram {
  public:
    // Throws std::runtime_error with the driver's log when a stage does not compile or link.
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace app
