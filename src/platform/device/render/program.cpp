/*
 * Assembles shader text, compiles and links it, and settles which texture unit each sampler reads.
 * A Program picks its sources by Shader, puts the same head in front of both stages, and throws
 * with the driver's message if compiling or linking fails. It needs a current graphics context,
 * and leaves itself in use.
 */
#include "device/render/program.h"

#include <array>
#include <stdexcept>

namespace toehold::render {
namespace {

// The included file must itself be a string literal, as it becomes the initialiser of this
// constant. The same holds for those below.
constexpr const char* commonLibrary =
#include "device/render/shaders/common.glsl"
    ;
constexpr const char* shadowLibrary =
#include "device/render/shaders/shadow.glsl"
    ;
constexpr const char* meshVertex =
#include "device/render/shaders/mesh.vert"
    ;
constexpr const char* meshFragment =
#include "device/render/shaders/mesh.frag"
    ;
constexpr const char* depthFragment =
#include "device/render/shaders/depth.frag"
    ;
constexpr const char* skyVertex =
#include "device/render/shaders/sky.vert"
    ;
constexpr const char* skyFragment =
#include "device/render/shaders/sky.frag"
    ;
constexpr const char* seaVertex =
#include "device/render/shaders/sea.vert"
    ;
constexpr const char* seaFragment =
#include "device/render/shaders/sea.frag"
    ;
constexpr const char* particleVertex =
#include "device/render/shaders/particle.vert"
    ;
constexpr const char* particleFragment =
#include "device/render/shaders/particle.frag"
    ;
constexpr const char* presentVertex =
#include "device/render/shaders/present.vert"
    ;
constexpr const char* presentFragment =
#include "device/render/shaders/present.frag"
    ;
constexpr const char* flatVertex =
#include "device/render/shaders/flat.vert"
    ;
constexpr const char* flatFragment =
#include "device/render/shaders/flat.frag"
    ;

struct Sources {
    const char* vertex;
    const char* fragment;
    const char* fragmentLibrary = "";
};

Sources sourcesOf(Shader shader) {
    switch (shader) {
    case Shader::mesh: return {meshVertex, meshFragment, shadowLibrary};
    case Shader::meshDepth: return {meshVertex, depthFragment, ""};
    case Shader::sky: return {skyVertex, skyFragment};
    case Shader::sea: return {seaVertex, seaFragment, shadowLibrary};
    case Shader::particle: return {particleVertex, particleFragment};
    case Shader::present: return {presentVertex, presentFragment};
    // Leaves the switch for the return below, which also serves a value outside the cases.
    case Shader::flat: break;
    }
    return {flatVertex, flatFragment};
}

void attach(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    std::array<char, 2048> complaint{};
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, complaint.size(), nullptr, complaint.data());
    glAttachShader(program, shader);
    // This only marks the shader for deletion: it lives on while it is attached to the program.
    glDeleteShader(shader);
    // Thrown after the shader has been handed over, so that a failure leaves no separate shader to
    // delete.
    if (!compiled) throw std::runtime_error(std::string("a shader does not compile: ") + complaint.data());
}

} // namespace

Program::Program(Shader shader, const std::string& defines) : id_(glCreateProgram()) {
    const Sources sources = sourcesOf(shader);
    // GLSL wants the version line first, so the defines follow it, and the common library comes
    // after them so that it can depend on them. The defines must end with a line break.
    std::string head = "#version 300 es\nprecision highp float;\n" + defines + commonLibrary;
    // Mesh and meshDepth share a vertex source, and this define tells them apart there. It comes
    // after the common library, which therefore cannot test it.
    if (shader == Shader::meshDepth) head += "#define DEPTH_ONLY\n";
    attach(id_, GL_VERTEX_SHADER, head + sources.vertex);
    attach(id_, GL_FRAGMENT_SHADER, head + sources.fragmentLibrary + sources.fragment);
    glLinkProgram(id_);

    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 2048> complaint{};
        glGetProgramInfoLog(id_, complaint.size(), nullptr, complaint.data());
        throw std::runtime_error(std::string("a shader does not link: ") + complaint.data());
    }

    use();
    // Set once, as a program keeps its uniform values; they go to the program in use, hence use()
    // first. GL ignores location -1, which it reports for a sampler that the program lacks.
    glUniform1i(uniform("picture"), gl::pictureUnit);
    glUniform1i(uniform("shadowMap"), gl::shadowUnit);
    glUniform1i(uniform("noise"), gl::noiseUnit);
    glUniform1i(uniform("shore"), gl::shoreUnit);
}

} // namespace toehold::render
