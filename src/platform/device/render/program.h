#pragma once

#include "device/render/gl.h"

#include <string>

namespace toehold::render {

enum class Shader { mesh, meshDepth, sky, sea, particle, present, flat };

/// A linked pair of shaders, with its samplers and the view's uniforms bound.
class Program {
public:
    /// `defines` is shader text put ahead of both stages.
    explicit Program(Shader shader, const std::string& defines = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(id_); }

    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_;
};

} // namespace toehold::render
